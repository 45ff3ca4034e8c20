// Starting a mission: every per-mission table emptied, the player's view and figures
// reset, the level's files found (built-in row or add-on paths), the sky and the people.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "base/random.h"
#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "mission_fixture.h"
#include "missions/objectives.h"
#include "platform/platform.h"
#include "player/camera.h"
#include "world/block_map.h"
#include "world/collision.h"
#include "world/points.h"
#include "world/points_fixture.h"
#include "world/world_fixture.h"

using mission_test::MissionFiles;
using mission_test::picture;
using mission_test::slot_width;
using points_test::RawPoint;

namespace {

// A level of one floor block: the player and an enemy (kind 0), a rifle with 60 rounds,
// a crate, and a chain that waits for the enemy's death.
const std::vector<RawPoint> LEVEL = {
    {0, 0, 0, 0, 4, 0, 0, 10},             // template: kind 0, team 0
    {0, 0, 0, 0, 4, 0, 1, 11},             // template: kind 0, team 1
    {10, 5, 10, 0, 1, 10, -1, 0},          // the player
    {40, 5, 40, 0, 1, 11, -1, 20},         // the enemy
    {20, 5, 20, 0, 2, 1, 60, 30},          // a weapon lying about
    {30, 5, 30, 0, 5, 1, 0, 31},           // a crate
    {0, 0, 0, 0, 12, 20, 41, -100},        // wait until the enemy is dead
    {0, 0, 0, 0, 10, 0, 0, 41},            // then success
};

class MissionStart : public MissionFiles {
 protected:
  void SetUp() override {
    MissionFiles::SetUp();
    settings.mouse_sensitivity = 40;
    vond_srand(5);
  }

  void level(const std::string &folder, const std::string &map, const std::string &pts) {
    file(folder + map, bd1_bytes({}, 1, {box_block(-10, -1, -10, 10, 0, 10)}));
    file(folder + pts, points_test::encode(LEVEL));
  }

  static int count_humans() {
    int n = 0;
    for (const Human &h : humans) n += h.state != HUMAN_FREE;
    return n;
  }
};

TEST_F(MissionStart, EveryTableFilledWithGarbageIsEmptyAfterwards) {
  level("vond/map0/", "temp.bd1", "tr.pd1");
  file("vond/sky/sky2.bmp", picture(11));
  memset(particles, 0x5A, sizeof particles);
  memset(wall_splats, 0x5A, sizeof wall_splats);
  memset(humans, 0x5A, sizeof humans);
  memset(slide_timer, 0x5A, sizeof slide_timer);
  memset(bullets, 0x5A, sizeof bullets);
  memset(dropped_weapons, 0x5A, sizeof dropped_weapons);
  memset(noise_events, 0x5A, sizeof noise_events);
  memset(projectiles, 0x5A, sizeof projectiles);
  memset(placed_objects, 0x5A, sizeof placed_objects);
  for (int32_t &t : chain_timer) t = 77;
  shots_fired = hits = head_shots = kills = 9;
  pellet_hits = pellet_head_shots = 9;
  mission_result = 2;
  mission_frames = 500;
  mode_timer = 300;
  camera_pos[0] = camera_pos[1] = camera_pos[2] = 4.0f;
  camera_yaw = camera_pitch = camera_roll = 1.0f;
  first_person_view = 0;
  zoom_on = 1;
  look_speed = 9.0f;
  headless_set_cursor_pos(17, 400);
  player_index = 50;
  sky_type = 2;
  hovered_item = 0;

  start_mission(-1);

  EXPECT_TRUE(headless_message_boxes().empty());
  EXPECT_EQ(running, 1);
  EXPECT_EQ(game_mode, MODE_MISSION);
  EXPECT_EQ(mode_timer, 0);
  EXPECT_EQ(mission_result, 0);
  EXPECT_EQ(mission_frames, 0);
  EXPECT_EQ(shots_fired + hits + head_shots + kills + pellet_hits + pellet_head_shots, 0);
  for (int32_t t : chain_timer) EXPECT_EQ(t, 0);
  for (float c : {camera_pos[0], camera_pos[1], camera_pos[2], camera_yaw, camera_pitch, camera_roll})
    EXPECT_EQ(c, 0.0f);
  EXPECT_EQ(first_person_view, 1);
  EXPECT_EQ(zoom_on, 0);
  EXPECT_FLOAT_EQ(look_speed, 0.4f);
  int cx = 0, cy = 0;
  plat_get_cursor(&cx, &cy);
  EXPECT_EQ(cx, 320);
  EXPECT_EQ(cy, 240);

  for (const Particle &p : particles) EXPECT_EQ(p.life, 0);
  for (const WallSplat &s : wall_splats) EXPECT_EQ(s.life, 0);
  for (const Bullet &b : bullets) EXPECT_EQ(b.life, 0);
  for (const NoiseEvent &n : noise_events) EXPECT_EQ(n.source, 0);
  for (const Projectile &p : projectiles) EXPECT_EQ(p.in_use, 0);
  for (int32_t t : slide_timer) EXPECT_EQ(t, 0);
  // Only what the level's points put there.
  EXPECT_EQ(count_humans(), 2);
  int weapons = 0, objects = 0;
  for (const DroppedWeapon &d : dropped_weapons) weapons += d.weapon != 0;
  for (const PlacedObject &o : placed_objects) objects += o.durability != 0;
  EXPECT_EQ(weapons, 1);
  EXPECT_EQ(objects, 1);

  EXPECT_EQ(block_count, 1);
  EXPECT_EQ(point_count, (int)LEVEL.size());
  EXPECT_EQ(objective_start[0], 6);
  EXPECT_EQ(player_index, points[2].label);
  EXPECT_EQ(humans[player_index].team, 0);
  EXPECT_EQ(slot_width(TEXTURE_SKY), 11);
}

TEST_F(MissionStart, SkyPictureByNumber) {
  level("vond/map0/", "temp.bd1", "tr.pd1");
  file("vond/sky/sky3.bmp", picture(3));
  file("vond/sky/sky8.bmp", picture(8));
  struct Case { int sky, width, kept; } cases[] = {{3, 3, 3}, {0, 0, 0}, {8, 0, 0}, {-2, 0, 0}};
  for (const Case &c : cases) {
    load_texture(TEXTURE_SKY, "vond/sky/sky3.bmp", 0);
    hovered_item = 0;
    sky_type = c.sky;
    start_mission(-1);
    EXPECT_EQ(slot_width(TEXTURE_SKY), c.width) << c.sky;
    EXPECT_EQ(sky_type, c.kept) << c.sky;
  }
}

TEST_F(MissionStart, AddonLevelPathsAreSplitAtTheLastBackslash) {
  level("maps/my/", "level.bd1", "level.pd1");
  file("maps/my/level.msg", "Hello\n");
  show_addon_list = 1;
  snprintf(addon_map_path, sizeof addon_map_path, "maps\\my\\level.bd1");
  snprintf(addon_point_path, sizeof addon_point_path, "maps\\my\\level.pd1");
  start_mission(0);
  EXPECT_TRUE(headless_message_boxes().empty());
  EXPECT_EQ(block_count, 1);
  EXPECT_EQ(point_count, (int)LEVEL.size());
  EXPECT_STREQ(mission_messages[0], "Hello");
  EXPECT_EQ(count_humans(), 2);

  // Without a backslash the file is looked for in the working folder.
  level("", "flat.bd1", "flat.pd1");
  snprintf(addon_map_path, sizeof addon_map_path, "flat.bd1");
  snprintf(addon_point_path, sizeof addon_point_path, "flat.pd1");
  block_count = 0;
  point_count = 0;
  start_mission(0);
  EXPECT_TRUE(headless_message_boxes().empty());
  EXPECT_EQ(block_count, 1);
  EXPECT_EQ(point_count, (int)LEVEL.size());
  EXPECT_EQ(running, 1);
}

TEST_F(MissionStart, SourceMinusOneAlwaysStartsTheBuiltinRow) {
  level("vond/map16/", "temp.bd1", "demo.pd1");
  show_addon_list = 1;
  snprintf(addon_map_path, sizeof addon_map_path, "nothing.bd1");
  hovered_item = 63;  // RELIC demo
  start_mission(-1);
  EXPECT_TRUE(headless_message_boxes().empty());
  EXPECT_EQ(block_count, 1);
  EXPECT_EQ(count_humans(), 2);
}

TEST_F(MissionStart, MissingFilesShowTheirBoxesAndEndTheRun) {
  struct Case {
    int addon;
    const char *map, *pts;
    std::vector<std::string> boxes;
  } cases[] = {
    {0, "", "", {"block vond open failed", "point vond open failed"}},
    {1, "maps\\gone.bd1", "maps\\gone.pd1", {"block vond open failed", "point vond open failed"}},
    {1, "..\\maps\\my\\level.bd1", "maps\\my\\level.pd1", {"block vond open failed"}},
    {1, "maps\\my\\level.bd1", "\\maps\\my\\level.pd1", {"point vond open failed"}},
    {1, "", "", {"block vond open failed", "point vond open failed"}},
  };
  level("maps/my/", "level.bd1", "level.pd1");
  for (const Case &c : cases) {
    headless_reset();
    running = 1;
    show_addon_list = c.addon;
    hovered_item = 1;  // ./vond/map5/ has no files here
    snprintf(addon_map_path, sizeof addon_map_path, "%s", c.map);
    snprintf(addon_point_path, sizeof addon_point_path, "%s", c.pts);
    start_mission(0);
    EXPECT_EQ(mission_test::box_texts(), c.boxes) << c.map << " " << c.pts;
    EXPECT_EQ(running, 0);
    EXPECT_EQ(game_mode, MODE_MISSION) << "the start carries on after the box";
  }
}

// The player's restart (source 0 from the mission) reads no briefing again and gives
// the same level.
TEST_F(MissionStart, RestartRebuildsTheSameLevel) {
  level("vond/map0/", "temp.bd1", "tr.pd1");
  hovered_item = 0;
  start_mission(0);
  float x = humans[player_index].pos_x;
  humans[player_index].health = 3;
  bullets[5].life = 10;
  start_mission(0);
  EXPECT_EQ(count_humans(), 2);
  EXPECT_EQ(bullets[5].life, 0);
  EXPECT_EQ(humans[player_index].health, person_kinds[0].health);
  EXPECT_NEAR(humans[player_index].pos_x, x, 0.02f);
}

}  // namespace

// An add-on's names never reach outside the game folder, and only plain files are read.
// The map's texture names once opened /dev/zero (each read grew to the 256 MB cap),
// blocked on /dev/stdin and read /etc/passwd; a map path naming a device is refused.
TEST_F(MissionStart, AddonNamesThatLeaveTheFolderOrNameNoPlainFileLoadNothing) {
  file("maps/my/wall.bmp", picture(4));
  ASSERT_EQ(mkdir("maps/my/folder.bmp", 0755), 0);
  ASSERT_EQ(mkfifo("maps/my/pipe.bmp", 0644), 0);
  file("maps/my/level.bd1",
       bd1_bytes({"../../../../../../../dev/zero", "/dev/stdin", "..\\..\\etc\\passwd", "c:\\x.bmp",
                  "folder.bmp", "pipe.bmp", "wall.bmp"},
                 1, {box_block(-10, -1, -10, 10, 0, 10)}));
  file("maps/my/level.pd1", points_test::encode(LEVEL));
  show_addon_list = 1;
  snprintf(addon_map_path, sizeof addon_map_path, "maps\\my\\level.bd1");
  snprintf(addon_point_path, sizeof addon_point_path, "maps\\my\\level.pd1");
  start_mission(0);
  EXPECT_TRUE(headless_message_boxes().empty());
  EXPECT_EQ(block_count, 1);
  for (int slot = 0; slot < 6; slot++) EXPECT_EQ(slot_width(slot), 0) << "slot " << slot;
  EXPECT_EQ(slot_width(6), 4) << "a plain file beside the map still loads";

  // The map itself named as a device or a fifo: refused like a missing file.
  for (const char *map : {"/dev/zero", "maps\\my\\pipe.bmp", "maps\\my\\folder.bmp"}) {
    headless_reset();
    running = 1;
    snprintf(addon_map_path, sizeof addon_map_path, "%s", map);
    start_mission(0);
    EXPECT_EQ(mission_test::box_texts(), std::vector<std::string>{"block vond open failed"}) << map;
  }
}

// A block or a point with a number that is not finite (or far outside any map) is
// absent. One NaN corner once made the zone split NaN, so that every segment hit at
// (nan, nan, nan); a NaN point left the player at NaN for the whole mission.
TEST_F(MissionStart, BlocksAndPointsWithNonFiniteNumbersAreAbsent) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  MapBlock floor = box_block(-10, -1, -10, 10, 0, 10);
  MapBlock bad_corner = box_block(20, 0, 20, 30, 10, 30), bad_far = bad_corner, bad_uv = bad_corner;
  bad_corner.vertex_x[0] = nan;
  bad_far.vertex_z[3] = 3.0e7f;
  bad_uv.tex_u[5] = inf;
  std::vector<RawPoint> pts = LEVEL;
  pts.insert(pts.begin() + 2, RawPoint{nan, 5, 10, 0, 1, 10, -1, 0});   // a second player, at NaN
  pts.insert(pts.begin() + 2, RawPoint{10, 5, 10, inf, 1, 11, -1, 0});  // an enemy facing inf
  pts.insert(pts.begin() + 2, RawPoint{10, -4.0e7f, 10, 0, 2, 1, 60, 0});
  file("maps/my/level.bd1", bd1_bytes({}, 4, {bad_corner, floor, bad_far, bad_uv}));
  file("maps/my/level.pd1", points_test::encode(pts));
  show_addon_list = 1;
  snprintf(addon_map_path, sizeof addon_map_path, "maps\\my\\level.bd1");
  snprintf(addon_point_path, sizeof addon_point_path, "maps\\my\\level.pd1");
  start_mission(0);
  EXPECT_TRUE(headless_message_boxes().empty());
  ASSERT_EQ(block_count, 1);
  EXPECT_EQ(blocks[0].vertex_x[0], floor.vertex_x[0]);
  EXPECT_TRUE(std::isfinite(zone_split_x) && std::isfinite(zone_split_z));
  EXPECT_EQ(point_count, (int)LEVEL.size());
  EXPECT_EQ(count_humans(), 2);
  for (const Human &h : humans)
    if (h.state != HUMAN_FREE) {
      EXPECT_TRUE(std::isfinite(h.pos_x) && std::isfinite(h.yaw));
    }
  // Open air above the floor is open, and a segment through it hits nothing.
  EXPECT_FALSE(point_in_blocks(0.0f, 2.0f, 0.0f));
  EXPECT_FALSE(segment_blocked(Vec3{-0.5f, 2.0f, -0.5f}, Vec3{0.5f, 2.0f, 0.5f}));
}

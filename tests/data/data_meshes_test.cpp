// Meshes: they parse, face outward, person parts fit together, cycles keep one vertex
// order, and every weapon sits in the hands with its muzzle where the bullets start.
#include <gtest/gtest.h>

#include "data_files.h"
#include "data_set_tables.h"
#include "resources/resources.h"

using namespace datafiles;

namespace {
std::vector<std::string> all_meshes() {
  std::vector<std::string> out;
  for (int i = 0; i < MESH_SLOT_COUNT; ++i)
    if (mesh_files[i]) out.push_back(mesh_files[i]);
  return out;
}
}  // namespace

TEST(DataMeshes, EveryMeshParsesWithCoordinatesInsideItsTexture) {
  for (const std::string &f : all_meshes()) {
    XMesh m = read_x(f);
    ASSERT_TRUE(m.ok) << f << ": " << m.error;
    EXPECT_EQ(m.materials, 1) << f;
    float umax = f.find("sky.x") != std::string::npos ? 2.0f : 1.0f;
    for (size_t i = 0; i < m.uv.size(); i += 2) {
      EXPECT_TRUE(m.uv[i] >= 0 && m.uv[i] <= umax && m.uv[i + 1] >= 0 && m.uv[i + 1] <= 1) << f << " vertex " << i / 2;
      if (HasFailure()) return;
    }
  }
}

TEST(DataMeshes, FacesAreWoundClockwiseSeenFromOutside) {
  for (const std::string &f : all_meshes()) {
    XMesh m = read_x(f);
    ASSERT_TRUE(m.ok) << f;
    if (f.find("sky.x") != std::string::npos) {
      EXPECT_LT(m.volume(), 0) << "the sky is seen from inside";
    } else {
      EXPECT_GT(m.volume(), 0) << f;
    }
  }
  // face by face on a closed box: every face turns away from the middle
  XMesh box = read_x("./vond/article/dan.x");
  ASSERT_TRUE(box.ok);
  P3 mid{0, 0, 0};
  for (const P3 &p : box.pos) mid = {mid.x + p.x / box.pos.size(), mid.y + p.y / box.pos.size(), mid.z + p.z / box.pos.size()};
  for (size_t t = 0; t < box.tri.size(); t += 3) {
    P3 a = box.pos[box.tri[t]], b = box.pos[box.tri[t + 1]], c = box.pos[box.tri[t + 2]];
    EXPECT_GT(dotp(crossp(sub(b, a), sub(c, a)), sub(a, mid)), 0) << "face " << t / 3;
  }
}

TEST(DataMeshes, KeyFramesOfACycleShareVertexCountAndOrder) {
  struct Cycle { std::vector<std::string> frames; } cycles[] = {
      {{"run01", "run02", "run03", "run04", "run05", "run06"}}, {{"walk01", "walk02", "walk03", "walk04"}}};
  for (const Cycle &c : cycles) {
    XMesh first = read_x("./vond/model/" + c.frames[0] + ".x");
    ASSERT_TRUE(first.ok);
    bool moved = false;
    for (const std::string &n : c.frames) {
      XMesh m = read_x("./vond/model/" + n + ".x");
      ASSERT_TRUE(m.ok) << n;
      EXPECT_EQ(m.pos.size(), first.pos.size()) << n;
      EXPECT_EQ(m.tri, first.tri) << n;
      EXPECT_EQ(m.uv, first.uv) << n << ": texture coordinates follow the vertex order";
      for (size_t i = 0; i < m.pos.size() && i < first.pos.size(); ++i)
        if (std::fabs(m.pos[i].z - first.pos[i].z) > 0.05f) moved = true;
    }
    EXPECT_TRUE(moved) << "the legs move through the cycle";
  }
}

TEST(DataMeshes, PersonPartsStandAbout2_04TallAtScale0_9) {
  // upper bodies are drawn 0.02 lower; the head zone ends at 2.04
  for (const char *up : {"up0", "up1", "up3"}) {
    XMesh m = read_x(std::string("./vond/model/") + up + ".x");
    ASSERT_TRUE(m.ok) << up;
    EXPECT_NEAR(m.max_y() * 0.9f - 0.02f, 2.04f, 0.03f) << up;
    EXPECT_LT(m.min_y() * 0.9f, 1.05f) << up << " reaches down to the legs";
  }
  for (const char *up : {"up2", "up4", "up5"}) {  // caps and helmets stand a little higher
    XMesh m = read_x(std::string("./vond/model/") + up + ".x");
    ASSERT_TRUE(m.ok) << up;
    EXPECT_NEAR(m.max_y() * 0.9f - 0.02f, 2.07f, 0.05f) << up;
  }
  for (const char *legs : {"leg", "run01", "run04", "walk01", "walk03"}) {
    XMesh m = read_x(std::string("./vond/model/") + legs + ".x");
    ASSERT_TRUE(m.ok) << legs;
    EXPECT_NEAR(m.min_y() * 0.9f, 0.0f, 0.04f) << legs << ": a foot on the ground";
    EXPECT_GT(m.max_y() * 0.9f, 1.05f) << legs << " reaches up to the body";
    EXPECT_LT(m.max_y() * 0.9f, 1.2f) << legs;
  }
}

// World positions as the game draws a person facing +z at pitch 0: the part turned by pi,
// scaled, arms and weapon from the shoulder line at 1.6.
static P3 arm_world(P3 v) { return {-v.x * 0.9f, 1.6f + v.y * 0.9f, -v.z * 0.9f}; }
static P3 weapon_world(const dataset::WeaponPlace &w, P3 v) {
  float s = w.model_scale * 0.01f;
  return {w.grip[0] * 0.01f - v.x * s, 1.6f + w.grip[1] * 0.01f + v.y * s, w.grip[2] * 0.01f - v.z * s};
}

TEST(DataMeshes, EveryWeaponSitsInTheHandsAndEndsAtItsMuzzle) {
  const auto &places = dataset::weapon_places();
  for (size_t id = 1; id < places.size(); ++id) {
    const dataset::WeaponPlace &w = places[id];
    XMesh arms = read_x(mesh_files[w.pose_mesh]);
    XMesh gun = read_x(mesh_files[w.model_mesh]);
    ASSERT_TRUE(arms.ok && gun.ok) << id;
    float best = 1e9f, front = -1e9f;
    for (const P3 &g : gun.pos) {
      P3 gw = weapon_world(w, g);
      front = std::max(front, gw.z);
      for (const P3 &a : arms.pos) {
        P3 d = sub(gw, arm_world(a));
        best = std::min(best, std::sqrt(dotp(d, d)));
      }
    }
    EXPECT_LT(best, 0.04f) << "weapon " << id << " is held";
    if (id != 13 && id != 17) {  // the grenade has no barrel; the launcher's shell sticks out
      EXPECT_NEAR(front, w.muzzle[2] * 0.01f, 0.04f) << "weapon " << id << " ends at its muzzle";
    }
  }
}

TEST(DataMeshes, ObjectsStandOnTheGroundAtTheirKindsSize) {
  // drawn at half size around the point, which stands `size` hundredths above the ground
  struct Obj { const char *file; int size; } objs[] = {{"can", 10}, {"pc", 29}, {"pc2", 29}, {"pc3", 29},
                                                       {"pc_w", 29}, {"pc2_w", 29}, {"pc3_w", 29},
                                                       {"isu", 56}, {"dan", 28}, {"cone", 35}};
  for (const Obj &o : objs) {
    XMesh m = read_x(std::string("./vond/article/") + o.file + ".x");
    ASSERT_TRUE(m.ok) << o.file;
    EXPECT_NEAR(m.min_y() * 0.5f, -o.size * 0.01f, 0.01f) << o.file;
  }
}

TEST(DataMeshes, PlantedFeetKeepPaceWithTheGround) {
  // Between two key frames a foot that stays on the ground should move back by about the
  // distance the body covers: running 0.14 a frame over 4 frames per key, the slow walk
  // 0.07 a frame over 6 frames per key (world units; meshes are drawn at scale 0.9).
  struct Cycle { std::vector<std::string> frames; float per_key; } cycles[] = {
      {{"run01", "run02", "run03", "run04", "run05", "run06"}, 0.14f * 4},
      {{"walk01", "walk02", "walk03", "walk04"}, 0.07f * 6}};
  for (const Cycle &c : cycles) {
    std::vector<XMesh> m;
    for (const std::string &n : c.frames) m.push_back(read_x("./vond/model/" + n + ".x"));
    int checked = 0;
    for (size_t k = 0; k < m.size(); ++k) {
      const XMesh &a = m[k], &b = m[(k + 1) % m.size()];
      ASSERT_TRUE(a.ok && b.ok);
      for (int side : {-1, 1}) {
        // the sole vertices of this foot in both frames (same vertex order)
        double dz = 0;
        int n = 0;
        for (size_t i = 0; i < a.pos.size(); ++i)
          if (a.pos[i].y < 0.02f && b.pos[i].y < 0.02f && a.pos[i].x * side > 0) dz += b.pos[i].z - a.pos[i].z, ++n;
        if (n == 0) continue;
        float moved = float(dz / n) * 0.9f;  // +z is backward for the model
        EXPECT_GT(moved, 0.6f * c.per_key) << c.frames[k] << " side " << side;
        EXPECT_LT(moved, 1.3f * c.per_key) << c.frames[k] << " side " << side;
        ++checked;
      }
    }
    EXPECT_GE(checked, 2) << c.frames[0];
  }
}

TEST(DataMeshes, NoDegenerateFaces) {
  for (int i = 0; i < MESH_SLOT_COUNT; ++i) {
    if (!mesh_files[i]) continue;
    XMesh m = read_x(mesh_files[i]);
    ASSERT_TRUE(m.ok) << mesh_files[i];
    int flat = 0;
    for (size_t t = 0; t < m.tri.size(); t += 3) {
      P3 n = crossp(sub(m.pos[m.tri[t + 1]], m.pos[m.tri[t]]), sub(m.pos[m.tri[t + 2]], m.pos[m.tri[t]]));
      flat += dotp(n, n) < 1e-14f;
    }
    EXPECT_EQ(flat, 0) << mesh_files[i];
  }
}

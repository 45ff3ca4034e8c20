#include "content/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <unordered_map>
#include <vector>

#include "ai/ai.h"
#include "base/modes.h"
#include "base/random.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "base/text_entries.h"
#include "base/view.h"
#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "gfx/gfx.h"
#include "gfx/null/gfx_null.h"
#include "missions/catalogue.h"
#include "missions/mission.h"
#include "missions/objectives.h"
#include "platform/headless/headless.h"
#include "shell/frame_loop.h"
#include "shell/game_modes.h"
#include "world/block_map.h"
#include "world/collision.h"
#include "world/points.h"

namespace autoplay {

namespace {

constexpr float PI = 3.14159265f;
constexpr float DEG = 0.017453292f;
constexpr float EYE = 1.9f;
constexpr float CHEST = 1.35f;

float wrap(float a) {
  while (a > PI) a -= 2 * PI;
  while (a < -PI) a += 2 * PI;
  return a;
}
float flat_distance(float ax, float az, float bx, float bz) {
  return std::sqrt((ax - bx) * (ax - bx) + (az - bz) * (az - bz));
}
bool standing(const Human &h) {
  return h.state == HUMAN_READY || h.state == HUMAN_RELOADING || h.state == HUMAN_SWITCHING;
}
bool point_ok(int p) { return p >= 0 && p < point_count && p < POINT_COUNT; }
int person_index_of(int p) {
  if (!point_ok(p)) return -1;
  int h = points[p].label;
  return h >= 0 && h < HUMAN_COUNT && humans[h].state != HUMAN_FREE ? h : -1;
}

// ---------------------------------------------------------------------------------------
// The walking grid: square cells, each with up to eight floors (heights a person can stand
// at with room for the body), found by casting down through the blocks; an edge between
// floors of neighbouring cells when the step is climbable and the body passes. Both are
// asked of the collision queries only when the search first needs them.

constexpr int FLOORS = 8;  // ground, storeys and roof of the tallest building
constexpr float STEP_UP = 0.62f, DROP_DOWN = 1.3f;

struct Grid {
  float x0 = 0, z0 = 0, cell = 0.5f, top = 10, bottom = -5;
  int nx = 0, nz = 0;
  std::vector<int8_t> floor_count;  // -1 = not yet cast
  std::vector<float> floor_y;       // FLOORS per cell
  std::vector<uint8_t> narrow;      // per cell and floor: a wall within the body's reach
  std::vector<int8_t> edge;         // per node and direction: -2 unknown, -1 none, else floor
  std::string level;

  void reset(const std::string &name) {
    level = name;
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (int b = 0; b < block_count; b++)
      for (int v = 0; v < 8; v++) {
        float p[3] = {blocks[b].vertex_x[v] * 0.1f, blocks[b].vertex_y[v] * 0.1f, blocks[b].vertex_z[v] * 0.1f};
        for (int k = 0; k < 3; k++) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
      }
    float span = std::max(hi[0] - lo[0], hi[2] - lo[2]);
    cell = std::max(0.5f, span / 360.0f);
    x0 = lo[0];
    z0 = lo[2];
    top = hi[1] + 1.0f;
    bottom = lo[1] - 1.0f;
    nx = (int)((hi[0] - lo[0]) / cell) + 1;
    nz = (int)((hi[2] - lo[2]) / cell) + 1;
    floor_count.assign((size_t)nx * nz, -1);
    floor_y.assign((size_t)nx * nz * FLOORS, 0.0f);
    narrow.assign((size_t)nx * nz * FLOORS, 0);
    edge.assign((size_t)nx * nz * FLOORS * 8, -2);
    penalty.clear();
  }
  float cx(int i) const { return x0 + (i + 0.5f) * cell; }
  float cz(int k) const { return z0 + (k + 0.5f) * cell; }
  bool cell_of(float x, float z, int *i, int *k) const {
    *i = (int)std::floor((x - x0) / cell);
    *k = (int)std::floor((z - z0) / cell);
    return *i >= 0 && *k >= 0 && *i < nx && *k < nz;
  }

  int floors(int i, int k) {
    const size_t c = (size_t)k * nx + i;
    if (floor_count[c] >= 0) return floor_count[c];
    const float x = cx(i), z = cz(k);
    int n = 0;
    float y = top;
    for (int guard = 0; guard < 12 && n < FLOORS && y > bottom; guard++) {
      Vec3 hit;
      if (segment_first_hit(Vec3{x, y, z}, Vec3{x, bottom, z}, &hit) < 0) break;
      const float fy = hit.y;
      if (!point_in_blocks(x, fy + 0.5f, z) && !point_in_blocks(x, fy + 1.2f, z) &&
          !point_in_blocks(x, fy + 1.85f, z)) {
        floor_y[c * FLOORS + n] = fy;
        const float r = 0.3f;
        const float ox[4] = {r, -r, 0, 0}, oz[4] = {0, 0, r, -r};
        bool tight = false;
        for (int q = 0; q < 4 && !tight; q++) {
          // A wall within the body's reach, or an edge to fall over (a ramp's side).
          tight = point_in_blocks(x + ox[q], fy + 1.0f, z + oz[q]) ||
                  segment_first_hit(Vec3{x + ox[q], fy + 0.5f, z + oz[q]}, Vec3{x + ox[q], fy - 0.35f, z + oz[q]},
                                    nullptr) < 0;
        }
        narrow[c * FLOORS + n] = tight;
        n++;
      }
      // Down through the block under this floor to the open space below it.
      float yy = fy - 0.05f;
      while (yy > bottom && point_in_blocks(x, yy, z)) yy -= 0.25f;
      y = yy;
    }
    floor_count[c] = (int8_t)n;
    return n;
  }

  static constexpr int DX[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  static constexpr int DZ[8] = {0, 0, 1, -1, 1, -1, 1, -1};

  // The floor of the neighbour in direction d reached from floor f of cell (i, k), or -1.
  int step(int i, int k, int f, int d) {
    const size_t slot = (((size_t)k * nx + i) * FLOORS + f) * 8 + d;
    if (edge[slot] != -2) return edge[slot];
    int result = -1;
    const int j = i + DX[d], l = k + DZ[d];
    if (j >= 0 && l >= 0 && j < nx && l < nz) {
      const float fy = floor_y[((size_t)k * nx + i) * FLOORS + f];
      const int n = floors(j, l);
      float best = 1e9f;
      for (int g = 0; g < n; g++) {
        const float gy = floor_y[((size_t)l * nx + j) * FLOORS + g];
        const float dy = gy - fy;
        if (dy > STEP_UP || dy < -DROP_DOWN) continue;
        if (std::fabs(dy) >= best) continue;
        const Vec3 a = {cx(i), fy, cz(k)}, b = {cx(j), gy, cz(l)};
        if (dy > 0.3f) {
          // A person steps up at most about 0.3 at once: a higher floor is reached along a
          // slope (half-way up at the middle), never over a ledge such as a ramp's side.
          Vec3 mid;
          const float mx = (a.x + b.x) * 0.5f, mz = (a.z + b.z) * 0.5f;
          if (segment_first_hit(Vec3{mx, gy + 0.5f, mz}, Vec3{mx, fy - 0.5f, mz}, &mid) < 0) continue;
          if (mid.y - fy > 0.3f || gy - mid.y > 0.3f) continue;
        }
        const float lift = std::max(0.0f, dy);
        if (segment_blocked(Vec3{a.x, a.y + 0.4f + lift, a.z}, Vec3{b.x, b.y + 0.4f, b.z})) continue;
        if (segment_blocked(Vec3{a.x, a.y + 1.7f, a.z}, Vec3{b.x, b.y + 1.7f, b.z})) continue;
        if (d >= 4) {
          // A diagonal step must not cut a corner.
          if (floors(i + DX[d], k) == 0 || floors(i, k + DZ[d]) == 0) continue;
          if (point_in_blocks(cx(i + DX[d]), fy + 1.0f, cz(k)) || point_in_blocks(cx(i), fy + 1.0f, cz(k + DZ[d])))
            continue;
        }
        best = std::fabs(dy);
        result = g;
      }
    }
    edge[slot] = (int8_t)result;
    return result;
  }

  // Cells where the player got stuck cost more in every later search of this level.
  std::unordered_map<long, float> penalty;
  void avoid(float x, float y, float z) {
    int i, k;
    if (!cell_of(x, z, &i, &k)) return;
    int f = floor_near(i, k, y, 1.0f);
    if (f >= 0) penalty[((long)k * nx + i) * FLOORS + f] += 4.0f;
  }

  // The floor of cell (i, k) nearest to height y, or -1.
  int floor_near(int i, int k, float y, float within) {
    int n = floors(i, k), best = -1;
    float bd = within;
    for (int g = 0; g < n; g++) {
      float d = std::fabs(floor_y[((size_t)k * nx + i) * FLOORS + g] - y);
      if (d < bd) bd = d, best = g;
    }
    return best;
  }

  struct Node { int i, k, f; };

  // A* from (x, y, z) toward (gx, gy, gz); ends within `reach` of the goal, or at the
  // searched node nearest to it. The waypoints go to *path (world points at floor level).
  bool search(float x, float y, float z, float gx, float gy, float gz, float reach,
              std::vector<Vec3> *path) {
    path->clear();
    int si, sk;
    if (!cell_of(x, z, &si, &sk)) return false;
    int sf = floor_near(si, sk, y, 1.0f);
    if (sf < 0) {
      // Off the grid's floors (on a narrow ledge or in mid-air): try the cells around.
      for (int d = 0; d < 8 && sf < 0; d++) {
        int j = si + DX[d], l = sk + DZ[d];
        if (j < 0 || l < 0 || j >= nx || l >= nz) continue;
        sf = floor_near(j, l, y, 1.0f);
        if (sf >= 0) si = j, sk = l;
      }
      if (sf < 0) return false;
    }
    auto id = [&](int i, int k, int f) { return (((long)k * nx + i) * FLOORS + f); };
    auto h = [&](int i, int k, int f) {
      float fy = floor_y[((size_t)k * nx + i) * FLOORS + f];
      return flat_distance(cx(i), cz(k), gx, gz) + std::fabs(fy - gy) * 0.5f;
    };
    std::unordered_map<long, float> cost;
    std::unordered_map<long, long> from;
    using Item = std::pair<float, long>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    const long start = id(si, sk, sf);
    cost[start] = 0;
    open.push({h(si, sk, sf), start});
    long best = start, goal = -1;
    float best_h = h(si, sk, sf);
    int expanded = 0;
    while (!open.empty() && expanded < 60000) {
      auto [pri, n] = open.top();
      open.pop();
      const int f = (int)(n % FLOORS), c = (int)(n / FLOORS), i = c % nx, k = c / nx;
      const float g = cost[n];
      if (pri > g + h(i, k, f) + 1e-3f) continue;  // stale entry
      expanded++;
      const float hn = h(i, k, f);
      if (hn < best_h) best_h = hn, best = n;
      const float fy = floor_y[(size_t)c * FLOORS + f];
      if (flat_distance(cx(i), cz(k), gx, gz) < reach && std::fabs(fy - gy) < 1.2f) {
        goal = n;
        break;
      }
      for (int d = 0; d < 8; d++) {
        int nf = step(i, k, f, d);
        if (nf < 0) continue;
        const int j = i + DX[d], l = k + DZ[d];
        const long m = id(j, l, nf);
        float w = (d >= 4 ? 1.4142f : 1.0f) * cell;
        if (narrow[((size_t)l * nx + j) * FLOORS + nf]) w += cell * 1.5f;
        if (!penalty.empty()) {
          auto pit = penalty.find(m);
          if (pit != penalty.end()) w += pit->second;
        }
        const float ng = g + w;
        auto it = cost.find(m);
        if (it != cost.end() && it->second <= ng) continue;
        cost[m] = ng;
        from[m] = n;
        open.push({ng + h(j, l, nf), m});
      }
    }
    long n = goal >= 0 ? goal : best;
    std::vector<Vec3> back;
    for (int guard = 0; guard < 100000; guard++) {
      const int f = (int)(n % FLOORS), c = (int)(n / FLOORS), i = c % nx, k = c / nx;
      back.push_back(Vec3{cx(i), floor_y[(size_t)c * FLOORS + f], cz(k)});
      if (n == start) break;
      auto it = from.find(n);
      if (it == from.end()) break;
      n = it->second;
    }
    path->assign(back.rbegin(), back.rend());
    return goal >= 0;
  }
};

Grid grid;

// ---------------------------------------------------------------------------------------
// The keyboard and the mouse.

struct Controls {
  bool forward = false, backward = false, left = false, right = false, jump = false;
  bool fire = false, reload = false, switch_weapon = false, drop = false, slow = false;
  float turn = 0.0f, look = 0.0f;  // wanted change of yaw and pitch this frame, radians
};

int vk_of(uint8_t binding) { return binding < KEY_CODE_COUNT ? KeyCodeTable[binding] : 0; }

void apply(const Controls &c) {
  headless_clear_keys();
  const Settings &s = settings;
  auto hold = [](uint8_t binding, bool on) {
    int vk = vk_of(binding);
    if (on && vk > 0) headless_set_key(vk, true);
  };
  hold(s.key_forward, c.forward);
  hold(s.key_backward, c.backward);
  hold(s.key_strafe_left, c.left);
  hold(s.key_strafe_right, c.right);
  hold(s.key_jump, c.jump);
  hold(s.key_fire, c.fire);
  hold(s.key_reload, c.reload);
  hold(s.key_switch_weapon, c.switch_weapon);
  hold(s.key_drop_weapon, c.drop);
  hold(s.key_walk_slow, c.slow);
  const float per_count = std::max(look_speed, 0.001f) * DEG;
  int dx = (int)std::lround(c.turn / per_count);
  int dy = (int)std::lround(c.look / per_count);
  dx = std::clamp(dx, -127, 127);
  dy = std::clamp(dy, -127, 127);
  // The game turns by the cursor's distance from the middle of the view: left of the
  // middle turns left (the yaw falls), above it looks up.
  headless_set_cursor_pos(320 + dx, settings.invert_mouse ? 240 + dy : 240 - dy);
}

void frame() {
  snapshot_keyboard();
  run_mode_work();
  age_text_entries();
  end_of_frame();
  gfx_null_clear_calls();
}

// ---------------------------------------------------------------------------------------
// The player's mind.

bool leads_to(int e, int type) {
  for (int steps = 0; steps < POINT_COUNT && point_ok(e); steps++) {
    if (points[e].type == POINT_GOAL_SUCCESS) return type == POINT_GOAL_SUCCESS;
    if (points[e].type == POINT_GOAL_FAILURE) return type == POINT_GOAL_FAILURE;
    int next = points[e].value_b;
    if (next == e) return false;
    e = next;
  }
  return false;
}

int weapon_in_hand(const Human &h) {
  int w = h.weapon[h.slot & 1];
  return w >= 0 && w < WEAPON_COUNT ? w : 0;
}
int rounds(const Human &h, int s) { return h.weapon[s] > 0 ? h.mag[s] + h.spare[s] : 0; }
bool is_gun(int w) { return w > 0 && w != WEAPON_GRENADE && w != WEAPON_DELIVERY_ITEM; }

struct Mind {
  int me = -1;
  bool ward[HUMAN_COUNT] = {};  // persons whose death fails the mission: never shot at
  std::vector<Vec3> path;
  float goal_x = 1e9f, goal_y = 0, goal_z = 1e9f;
  int plan_age = 0;
  float last_x = 0, last_z = 0;
  int still_frames = 0, unstick = 0, unstick_dir = 0;
  float check_x = 0, check_z = 0;
  bool fire_was_down = false;
  int grenade_mode = 0;  // frames left in a throw
  int switch_wait = 0;
  int want_pickup = -1;
  int dropped_frame = -1000;
  int last_health = 0;
  std::string cause;
  int frame_no = 0;
};

// Whether a bullet from my eyes to p passes no block and no friend.
bool clear_shot(const Mind &m, float x, float y, float z) {
  const Human &h = humans[m.me];
  const Vec3 eye = {h.pos_x, h.pos_y + EYE, h.pos_z};
  if (segment_blocked(eye, Vec3{x, y, z})) return false;
  const float dx = x - eye.x, dy = y - eye.y, dz = z - eye.z;
  const float len2 = dx * dx + dy * dy + dz * dz;
  for (int j = 0; j < HUMAN_COUNT; j++) {
    const Human &o = humans[j];
    if (j == m.me || !standing(o) || (o.team != h.team && !m.ward[j])) continue;
    const float ox = o.pos_x - eye.x, oy = o.pos_y + 1.2f - eye.y, oz = o.pos_z - eye.z;
    const float t = (ox * dx + oy * dy + oz * dz) / std::max(len2, 1e-6f);
    if (t <= 0 || t >= 1) continue;
    const float px = ox - t * dx, py = oy - t * dy, pz = oz - t * dz;
    if (px * px + pz * pz < 0.5f * 0.5f && std::fabs(py) < 1.2f) return false;
  }
  return true;
}

// The wanted yaw and pitch from my eyes to a point.
void bearing_to(const Human &h, float x, float y, float z, float *yaw, float *pitch) {
  const float dx = x - h.pos_x, dz = z - h.pos_z;
  *yaw = std::atan2(dx, dz);
  *pitch = std::atan2(y - (h.pos_y + EYE), std::sqrt(dx * dx + dz * dz));
}

// The pitch that drops a grenade thrown from the eyes `dist` away at `dy` below them.
float grenade_pitch(float dist, float dy) {
  float best = 0.3f, best_err = 1e9f;
  for (float p = -0.3f; p < 1.0f; p += 0.02f) {
    float x = 0, y = 0, vx = 0.8f * std::cos(p), vy = 0.8f * std::sin(p);
    for (int t = 0; t < 100; t++) {
      x += vx;
      y += vy;
      vy -= 0.017f;
      vx *= 0.98f;
      vy *= 0.98f;
      if (vy < 0 && y < dy) break;
    }
    float err = std::fabs(x - dist);
    if (err < best_err) best_err = err, best = p;
  }
  return best;
}

// The objective place the chains want me at, or false when they only want enemies dead.
struct Aim {
  bool place = false;
  float x = 0, y = 0, z = 0, reach = 2.0f;
  int target = -1;      // person the chain waits to see dead
  int object = -1;      // object the chain waits to see broken
  bool delivery = false;
};

Aim objective(const Mind &m) {
  Aim a;
  const Human &me = humans[m.me];
  for (int c = 0; c < CHAIN_COUNT; c++) {
    const int e = objective_start[c];
    if (!point_ok(e) || !leads_to(e, POINT_GOAL_SUCCESS)) continue;
    const MapPoint &p = points[e];
    switch (p.type) {
      case POINT_WAIT_DEAD: {
        int t = person_index_of(p.value_a);
        if (t >= 0 && t != m.me && humans[t].team != me.team && humans[t].state != HUMAN_DEAD) a.target = t;
        break;
      }
      case POINT_WAIT_ARRIVE:
      case POINT_WAIT_DELIVERY: {
        int who = person_index_of(p.value_a);
        if (who < 0 || a.place) break;
        a.place = true;
        a.x = p.x, a.y = p.y, a.z = p.z;
        a.reach = 1.2f;
        a.delivery = p.type == POINT_WAIT_DELIVERY;
        // Someone else has to get there (a freed prisoner follows me): when he has
        // fallen behind, go back for him.
        const Human &w = humans[who];
        if (who != m.me && flat_distance(w.pos_x, w.pos_z, me.pos_x, me.pos_z) > 7.0f) {
          a.x = w.pos_x, a.y = w.pos_y, a.z = w.pos_z;
          a.reach = 3.0f;
        }
        break;
      }
      case POINT_WAIT_DESTROYED: {
        if (!point_ok(p.value_a)) break;
        int o = points[p.value_a].label;
        if (o >= 0 && o < OBJECT_COUNT && placed_objects[o].durability > 0) a.object = o;
        break;
      }
      default:
        break;
    }
  }
  return a;
}

// The enemy to shoot: the nearest one in clear sight, the chain's target first.
int pick_enemy(const Mind &m, int prefer, float *dist_out) {
  const Human &me = humans[m.me];
  int best = -1;
  float best_d = 1e9f;
  for (int j = 0; j < HUMAN_COUNT; j++) {
    const Human &o = humans[j];
    if (j == m.me || !standing(o) || o.team == me.team || m.ward[j]) continue;
    const float d = flat_distance(o.pos_x, o.pos_z, me.pos_x, me.pos_z);
    if (d > 70.0f) continue;
    float score = d - (j == prefer ? 30.0f : 0.0f);
    if (score >= best_d) continue;
    if (!clear_shot(m, o.pos_x, o.pos_y + CHEST, o.pos_z) && !clear_shot(m, o.pos_x, o.pos_y + 1.75f, o.pos_z))
      continue;
    best_d = score;
    best = j;
  }
  if (best >= 0) *dist_out = flat_distance(humans[best].pos_x, humans[best].pos_z, me.pos_x, me.pos_z);
  return best;
}

int nearest_enemy(const Mind &m) {
  const Human &me = humans[m.me];
  int best = -1;
  float bd = 1e9f;
  for (int j = 0; j < HUMAN_COUNT; j++) {
    const Human &o = humans[j];
    if (j == m.me || !standing(o) || o.team == me.team || m.ward[j]) continue;
    float d = flat_distance(o.pos_x, o.pos_z, me.pos_x, me.pos_z) + std::fabs(o.pos_y - me.pos_y) * 3;
    if (d < bd) bd = d, best = j;
  }
  return best;
}

// A loaded weapon lying within reach, or -1.
int weapon_to_fetch(const Mind &m, float within) {
  const Human &me = humans[m.me];
  int best = -1;
  float bd = within;
  for (int i = 0; i < DROPPED_WEAPON_COUNT; i++) {
    const DroppedWeapon &d = dropped_weapons[i];
    if (d.weapon == 0 || d.falling) continue;
    const bool wanted = d.weapon == WEAPON_DELIVERY_ITEM ? false : (d.mag + d.spare) > 0;
    if (!wanted) continue;
    float dist = flat_distance(d.x, d.z, me.pos_x, me.pos_z) + std::fabs(d.y - me.pos_y) * 2;
    if (dist < bd) bd = dist, best = i;
  }
  return best;
}

int delivery_item() {
  for (int i = 0; i < DROPPED_WEAPON_COUNT; i++)
    if (dropped_weapons[i].weapon == WEAPON_DELIVERY_ITEM && !dropped_weapons[i].falling) return i;
  return -1;
}

void set_goal(Mind &m, float x, float y, float z) {
  if (flat_distance(x, z, m.goal_x, m.goal_z) > 1.5f || std::fabs(y - m.goal_y) > 1.0f) {
    m.goal_x = x, m.goal_y = y, m.goal_z = z;
    m.plan_age = 1000;
  }
}

// Keys that walk toward (x, z) whatever way I face.
void walk_toward(const Human &h, float x, float z, Controls *c) {
  const float want = std::atan2(x - h.pos_x, z - h.pos_z);
  const float rel = wrap(want - h.yaw) / DEG;
  if (std::fabs(rel) < 22.5f) c->forward = true;
  else if (rel >= 22.5f && rel < 67.5f) c->forward = c->right = true;
  else if (rel <= -22.5f && rel > -67.5f) c->forward = c->left = true;
  else if (rel >= 67.5f && rel < 135.0f) c->right = true;
  else if (rel <= -67.5f && rel > -135.0f) c->left = true;
  else c->backward = true;
}

// Follows the planned path; true while there is somewhere to go.
bool follow_path(Mind &m, Controls *c, bool face_it) {
  const Human &h = humans[m.me];
  if (m.plan_age++ > 45 || m.path.empty()) {
    grid.search(h.pos_x, h.pos_y, h.pos_z, m.goal_x, m.goal_y, m.goal_z, 0.7f, &m.path);
    m.plan_age = 0;
    if (!m.path.empty()) m.path.erase(m.path.begin());
  }
  while (!m.path.empty() && flat_distance(m.path.front().x, m.path.front().z, h.pos_x, h.pos_z) < grid.cell * 0.8f &&
         std::fabs(m.path.front().y - h.pos_y) < 1.0f)
    m.path.erase(m.path.begin());
  float tx = m.goal_x, tz = m.goal_z;
  if (!m.path.empty()) {
    // Aim a little ahead along the path where the way there is open.
    size_t pick = 0;
    for (size_t k = 1; k < std::min<size_t>(m.path.size(), 4); k++) {
      const Vec3 &p = m.path[k];
      if (std::fabs(p.y - h.pos_y) > 0.3f) break;
      if (segment_blocked(Vec3{h.pos_x, h.pos_y + 0.5f, h.pos_z}, Vec3{p.x, p.y + 0.5f, p.z})) break;
      pick = k;
    }
    tx = m.path[pick].x, tz = m.path[pick].z;
  } else if (flat_distance(tx, tz, h.pos_x, h.pos_z) < 0.5f) {
    return false;
  }
  if (face_it) c->turn = wrap(std::atan2(tx - h.pos_x, tz - h.pos_z) - h.yaw);
  walk_toward(h, tx, tz, c);
  // Stuck against something: jump and side-step for a moment.
  if (m.unstick > 0) {
    m.unstick--;
    c->forward = c->backward = false;
    c->left = m.unstick_dir == 0;
    c->right = m.unstick_dir == 1;
    c->backward = m.unstick > 10;
    c->jump = m.unstick % 10 == 5;
  }
  return true;
}

void think(Mind &m, Controls *c) {
  Human &h = humans[m.me];
  if (!standing(h)) return;
  const int hand = weapon_in_hand(h);
  const int s = h.slot & 1;
  const Aim aim = objective(m);

  // Progress check for the stuck rescue.
  const bool moving_keys_last = (h.input & (INPUT_FORWARD | INPUT_BACKWARD | INPUT_STRAFE_LEFT | INPUT_STRAFE_RIGHT)) != 0;
  if (moving_keys_last && flat_distance(h.pos_x, h.pos_z, m.last_x, m.last_z) < 0.02f) m.still_frames++;
  else m.still_frames = 0;
  m.last_x = h.pos_x, m.last_z = h.pos_z;
  if (m.frame_no % 60 == 0) {
    // No headway in two seconds while walking: the cells here are worse than they look.
    const bool walking = m.unstick == 0 && !m.path.empty();
    if (walking && flat_distance(h.pos_x, h.pos_z, m.check_x, m.check_z) < 0.6f) {
      grid.avoid(h.pos_x, h.pos_y, h.pos_z);
      if (!m.path.empty()) grid.avoid(m.path.front().x, m.path.front().y, m.path.front().z);
      m.still_frames = 21;
    }
    m.check_x = h.pos_x, m.check_z = h.pos_z;
  }
  if (m.still_frames > 20 && m.unstick == 0) {
    m.unstick = 24;
    m.unstick_dir = vond_rand_state() & 1;  // reading the state draws nothing
    m.plan_age = 1000;
    m.still_frames = 0;
  }

  // Weapons: reload an empty magazine, take the other weapon when this one is spent,
  // throw an empty one down so that a loaded one lying about can be picked up.
  if (m.switch_wait > 0) m.switch_wait--;
  const int other = 1 - s;
  bool busy = h.state != HUMAN_READY;
  // The delivery item counts in either slot: carry it there and fight with the other.
  if (!busy && hand == WEAPON_DELIVERY_ITEM && is_gun(h.weapon[other]) && rounds(h, other) > 0 && m.switch_wait == 0) {
    c->switch_weapon = true;
    m.switch_wait = 15;
    busy = true;
  }
  if (!busy && is_gun(hand) && h.mag[s] == 0 && h.spare[s] > 0) {
    c->reload = true;
    busy = true;
  }
  if (!busy && (hand == 0 || (is_gun(hand) && rounds(h, s) == 0)) && m.switch_wait == 0 && m.grenade_mode == 0) {
    if (is_gun(h.weapon[other]) && rounds(h, other) > 0) {
      c->switch_weapon = true;
      m.switch_wait = 15;
      busy = true;
    } else if (hand != 0 && m.frame_no - m.dropped_frame > 20) {
      c->drop = true;
      m.dropped_frame = m.frame_no;
      busy = true;
    }
  }

  // The grenade: switched to, thrown at a group or a fortified enemy, switched back.
  float enemy_d = 0;
  int enemy = pick_enemy(m, aim.target, &enemy_d);
  if (m.grenade_mode > 0) {
    m.grenade_mode--;
    if (hand == WEAPON_GRENADE && enemy >= 0 && h.state == HUMAN_READY) {
      const Human &t = humans[enemy];
      float yaw, pitch;
      bearing_to(h, t.pos_x, t.pos_y, t.pos_z, &yaw, &pitch);
      float want_pitch = grenade_pitch(enemy_d, t.pos_y - (h.pos_y + EYE));
      c->turn = wrap(yaw - h.yaw);
      c->look = want_pitch - h.pitch;
      if (std::fabs(c->turn) < 0.03f && std::fabs(c->look) < 0.03f && !m.fire_was_down) {
        c->fire = true;
        m.grenade_mode = std::min(m.grenade_mode, 12);
      }
      m.fire_was_down = c->fire;
      return;
    }
    if (m.grenade_mode == 0 && hand == WEAPON_GRENADE && rounds(h, other) > 0 && !busy) c->switch_weapon = true;
    if (enemy < 0 && hand == WEAPON_GRENADE && rounds(h, other) > 0 && !busy) {
      c->switch_weapon = true;
      m.grenade_mode = 0;
    }
    if (hand != WEAPON_GRENADE) m.grenade_mode = 0;
    m.fire_was_down = false;
    return;
  }
  const int grenade_slot = h.weapon[0] == WEAPON_GRENADE ? 0 : h.weapon[1] == WEAPON_GRENADE ? 1 : -1;
  if (!busy && enemy >= 0 && grenade_slot >= 0 && enemy_d > 8.0f && enemy_d < 24.0f && m.switch_wait == 0) {
    int group = 0;
    for (int j = 0; j < HUMAN_COUNT; j++)
      if (standing(humans[j]) && humans[j].team != h.team && !m.ward[j] &&
          flat_distance(humans[j].pos_x, humans[j].pos_z, humans[enemy].pos_x, humans[enemy].pos_z) < 4.0f)
        group++;
    bool friend_near = false;
    for (int j = 0; j < HUMAN_COUNT; j++)
      if (j != m.me && standing(humans[j]) && (humans[j].team == h.team || m.ward[j]) &&
          flat_distance(humans[j].pos_x, humans[j].pos_z, humans[enemy].pos_x, humans[enemy].pos_z) < 6.0f)
        friend_near = true;
    if ((group >= 2 || person_class(humans[enemy].kind) == CLASS_ROBOT) && !friend_near) {
      if (hand != WEAPON_GRENADE) c->switch_weapon = true;
      m.switch_wait = 15;
      m.grenade_mode = 90;
      return;
    }
  }

  // Where to go: the chain's place, its target, a loaded weapon when mine are spent,
  // the delivery item, else the nearest enemy.
  const bool out_of_rounds = rounds(h, 0) + rounds(h, 1) == 0 || (!is_gun(h.weapon[0]) && !is_gun(h.weapon[1]));
  const bool low = (is_gun(h.weapon[0]) ? rounds(h, 0) : 0) + (is_gun(h.weapon[1]) ? rounds(h, 1) : 0) < 12;
  const bool free_hand = h.weapon[s] == 0;
  int fetch = -1;
  const bool empty_slot = h.weapon[0] == 0 || h.weapon[1] == 0;
  if (out_of_rounds || empty_slot) fetch = weapon_to_fetch(m, out_of_rounds ? 200.0f : low ? 25.0f : 15.0f);
  int item = aim.delivery && h.weapon[0] != WEAPON_DELIVERY_ITEM && h.weapon[1] != WEAPON_DELIVERY_ITEM ? delivery_item() : -1;
  if (item >= 0) fetch = item;
  if (fetch >= 0 && !free_hand && !busy && m.switch_wait == 0) {
    // A hand must be empty to take it: the empty slot, or the weaker weapon thrown down.
    if (h.weapon[other] == 0) {
      c->switch_weapon = true;
      m.switch_wait = 15;
    } else if (flat_distance(dropped_weapons[fetch].x, dropped_weapons[fetch].z, h.pos_x, h.pos_z) < 3.0f &&
               m.frame_no - m.dropped_frame > 20 && (rounds(h, s) < rounds(h, other) || item >= 0 || out_of_rounds)) {
      // A weapon thrown down flies a few steps ahead: turn away from the one to take
      // first, or the hand would take the thrown one back.
      const DroppedWeapon &d = dropped_weapons[fetch];
      const float away = std::atan2(h.pos_x - d.x, h.pos_z - d.z);
      c->turn = wrap(away - h.yaw);
      if (std::fabs(c->turn) < 0.4f) {
        c->drop = true;
        m.dropped_frame = m.frame_no;
      }
      return;
    } else if (rounds(h, s) > rounds(h, other) && item < 0 && !out_of_rounds) {
      c->switch_weapon = true;
      m.switch_wait = 15;
    }
  }
  const bool hunting_weapon = fetch >= 0 && (out_of_rounds || item >= 0 || low || empty_slot);

  if (hunting_weapon) {
    const DroppedWeapon &d = dropped_weapons[fetch];
    set_goal(m, d.x, d.y, d.z);
  } else if (aim.place) {
    set_goal(m, aim.x, aim.y, aim.z);
  } else if (aim.target >= 0) {
    const Human &t = humans[aim.target];
    set_goal(m, t.pos_x, t.pos_y, t.pos_z);
  } else if (aim.object >= 0) {
    const PlacedObject &o = placed_objects[aim.object];
    set_goal(m, o.x, o.y, o.z);
  } else {
    int e = nearest_enemy(m);
    if (e >= 0) set_goal(m, humans[e].pos_x, humans[e].pos_y, humans[e].pos_z);
  }

  // Fighting: stand and shoot what is in sight; back off from a biting creature.
  const bool armed = is_gun(hand) && h.mag[s] > 0;
  bool at_place = aim.place && flat_distance(aim.x, aim.z, h.pos_x, h.pos_z) < aim.reach;
  if (enemy >= 0 && armed && enemy_d < 55.0f) {
    const Human &t = humans[enemy];
    float lead = std::min(enemy_d * 0.1f, 3.0f);
    float tx = t.pos_x + t.vel_x * lead, tz = t.pos_z + t.vel_z * lead;
    float ty = t.pos_y + (clear_shot(m, t.pos_x, t.pos_y + CHEST, t.pos_z) ? CHEST : 1.75f);
    float yaw, pitch;
    bearing_to(h, tx, ty, tz, &yaw, &pitch);
    c->turn = wrap(yaw - h.yaw);
    c->look = pitch - h.pitch;
    const float tolerance = std::max(0.012f, std::atan2(0.25f, enemy_d));
    const bool on = std::fabs(c->turn) < tolerance && std::fabs(c->look) < tolerance * 1.5f;
    const WeaponSpec &w = weapon_specs[hand];
    const bool automatic = w.semi_auto == 0;
    // Short bursts: the spread grows with every shot and shrinks a step a frame.
    const bool steady = h.aim_spread + h.move_spread <= w.spread_min + 6 || enemy_d < 7.0f;
    if (on && steady) c->fire = automatic ? true : !m.fire_was_down;
    const bool melee = person_class(t.kind) == CLASS_MELEE;
    if (melee && enemy_d < 6.0f) {
      c->backward = true;
    } else if (hunting_weapon || (aim.place && !at_place && enemy_d > 25.0f)) {
      follow_path(m, c, false);
    }
    m.fire_was_down = c->fire;
    return;
  }
  m.fire_was_down = false;

  // The object to break: shoot it from where it can be seen.
  if (aim.object >= 0 && armed && !hunting_weapon) {
    const PlacedObject &o = placed_objects[aim.object];
    float d = flat_distance(o.x, o.z, h.pos_x, h.pos_z);
    if (d < 20.0f && clear_shot(m, o.x, o.y + 0.4f, o.z)) {
      float yaw, pitch;
      bearing_to(h, o.x, o.y + 0.4f, o.z, &yaw, &pitch);
      c->turn = wrap(yaw - h.yaw);
      c->look = pitch - h.pitch;
      if (std::fabs(c->turn) < 0.05f && std::fabs(c->look) < 0.08f) {
        c->fire = weapon_specs[hand].semi_auto == 0 ? true : (m.frame_no & 1);
      }
      return;
    }
  }

  if (at_place && !hunting_weapon) {
    // Waiting at the place: look about toward the nearest enemy.
    int e = nearest_enemy(m);
    if (e >= 0) {
      float yaw, pitch;
      bearing_to(h, humans[e].pos_x, humans[e].pos_y + CHEST, humans[e].pos_z, &yaw, &pitch);
      c->turn = wrap(yaw - h.yaw) * 0.2f;
      c->look = -h.pitch * 0.2f;
    }
    if (flat_distance(aim.x, aim.z, h.pos_x, h.pos_z) > 0.6f) walk_toward(h, aim.x, aim.z, c);
    return;
  }
  follow_path(m, c, true);
  c->look = -h.pitch * 0.3f;
  // Near enemies that have not been seen yet, walk quietly.
  int e = nearest_enemy(m);
  if (e >= 0 && m.unstick == 0 &&
      flat_distance(humans[e].pos_x, humans[e].pos_z, h.pos_x, h.pos_z) < 18.0f &&
      ai_state[e] == AI_CALM && person_class(humans[e].kind) != CLASS_MELEE) {
    c->slow = true;
  }
}

// How the player came to harm this frame, judged from what is about.
std::string harm_cause(const Mind &m) {
  const Human &h = humans[m.me];
  for (int j = 0; j < HUMAN_COUNT; j++) {
    const Human &o = humans[j];
    if (j == m.me || !standing(o) || o.team == h.team) continue;
    if (person_class(o.kind) == CLASS_MELEE && flat_distance(o.pos_x, o.pos_z, h.pos_x, h.pos_z) < 1.6f)
      return "bitten";
  }
  for (const Projectile &g : projectiles)
    if (g.in_use && (g.fuse <= 2 || g.kind == WEAPON_LAUNCHER) &&
        flat_distance(g.x, g.z, h.pos_x, h.pos_z) < 8.0f)
      return "blast";
  if (h.hit_from != -180) {
    // The shooter: the enemy nearest the bearing the hit came from.
    int best = -1;
    float bd = 0.5f;
    for (int j = 0; j < HUMAN_COUNT; j++) {
      const Human &o = humans[j];
      if (j == m.me || !standing(o) || o.team == h.team) continue;
      float a = std::atan2(o.pos_x - h.pos_x, o.pos_z - h.pos_z);
      float diff = std::fabs(wrap(a - h.hit_from * DEG));
      if (diff < bd) bd = diff, best = j;
    }
    if (best >= 0) {
      const Human &o = humans[best];
      int w = weapon_in_hand(o);
      char text[96];
      std::string name = weapon_names[w];
      while (!name.empty() && name.back() == ' ') name.pop_back();
      snprintf(text, sizeof text, "shot %s%s", name.c_str(),
               person_class(o.kind) == CLASS_ROBOT ? " (robot)" : "");
      return text;
    }
  }
  return "shot";
}

}  // namespace

bool start_game() {
  headless_reset();
  gfx_null_reset();
  if (!read_settings("config.dat")) return false;
  create_main_window(1);
  if (!init_game()) return false;
  return true;
}

Run play(int row, bool addon, uint32_t seed, int frame_limit) {
  Run run;
  // Every run from the same empty tables, so that a run's result depends on its seed
  // and row only, not on what was played before it.
  memset(humans, 0, sizeof humans);
  memset(projectiles, 0, sizeof projectiles);
  memset(dropped_weapons, 0, sizeof dropped_weapons);
  memset(ai_target, 0, sizeof ai_target);
  memset(ai_post_x, 0, sizeof ai_post_x);
  memset(ai_post_z, 0, sizeof ai_post_z);
  memset(ai_last_x, 0, sizeof ai_last_x);
  memset(ai_last_y, 0, sizeof ai_last_y);
  memset(ai_last_z, 0, sizeof ai_last_z);
  headless_clear_keys();
  snapshot_keyboard();
  snapshot_keyboard();
  running = 1;
  mission_result = 0;
  vond_srand(seed);
  show_addon_list = addon ? 1 : 0;
  if (addon && (row < 0 || row >= addon_count)) return run;
  hovered_item = row;
  open_briefing();
  if (game_mode != MODE_BRIEFING || !running) {
    run.cause = "briefing did not open";
    return run;
  }
  // The click that leaves the briefing.
  headless_set_key(VK_LBUTTON, true);
  frame();
  headless_set_key(VK_LBUTTON, false);
  frame();
  if (game_mode != MODE_MISSION || player_index < 0) {
    run.cause = "mission did not start";
    return run;
  }
  std::string level = addon ? std::string(addon_map_path) : std::string(mission_catalogue[row].folder);
  if (grid.level != level) grid.reset(level);
  grid.penalty.clear();  // what one run learnt must not change the next one

  Mind m;
  m.me = player_index;
  // The briefing names whom to keep alive: the persons a chain waits to see dead before
  // it fails the mission (an ally, a prisoner still among his guards).
  for (int c = 0; c < CHAIN_COUNT; c++) {
    const int e = objective_start[c];
    if (point_ok(e) && points[e].type == POINT_WAIT_DEAD && leads_to(e, POINT_GOAL_FAILURE)) {
      const int w = person_index_of(points[e].value_a);
      if (w >= 0) m.ward[w] = true;
    }
  }
  m.last_health = humans[m.me].health;
  const int fade = 64;  // the view fades in; a player at the keys sees nothing before
  for (int f = 0; f < frame_limit + fade && game_mode == MODE_MISSION && mission_result == 0; f++) {
    Controls c;
    m.frame_no = f;
    if (f >= fade / 2) think(m, &c);
    apply(c);
    frame();
    for (const Projectile &g : projectiles)
      if (g.in_use && !g.by_player && g.fuse == 1) run.enemy_grenades++;
    // The last harm before the fall is what killed.
    const Human &h = humans[m.me];
    const bool down = h.state == HUMAN_DYING || h.state == HUMAN_DEAD;
    if ((h.health < m.last_health || down) && m.last_health > 0) m.cause = harm_cause(m);
    m.last_health = down ? 0 : h.health;
  }
  run.frames = mission_frames;
  run.kills = kills;
  if (std::getenv("VOND_PLAYTEST_DEBUG"))
    std::fprintf(stderr, "row %d seed %u: shots %d hits %d kills %d enemy grenades %d health %d at %.1f %.1f %.1f\n",
                 row, seed, shots_fired, hits, kills, run.enemy_grenades, humans[m.me].health, humans[m.me].pos_x, humans[m.me].pos_y,
                 humans[m.me].pos_z);
  if (mission_result == 1) {
    run.outcome = OUTCOME_WIN;
  } else if (mission_result == 2) {
    run.outcome = OUTCOME_LOSS;
    const Human &h = humans[m.me];
    if (h.state == HUMAN_DEAD || h.state == HUMAN_DYING) {
      run.cause = m.cause.empty() ? "died" : m.cause;
    } else {
      run.cause = "failed";
      if (message_index >= 0 && message_index < MESSAGE_LINES && mission_messages[message_index][0])
        run.cause = std::string("failed: ") + mission_messages[message_index];
    }
  } else {
    run.outcome = OUTCOME_TIMEOUT;
  }
  headless_clear_keys();
  return run;
}

}  // namespace autoplay

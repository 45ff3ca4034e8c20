// mission_fixture.h — a scratch working folder with a graphics device and the headless
// platform, and small pictures whose width tells which file filled a slot.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/settings.h"
#include "combat/human.h"
#include "fixtures/gfx_files.h"
#include "gfx/gfx.h"
#include "gfx/null/gfx_null.h"
#include "missions/catalogue.h"
#include "missions/mission.h"
#include "platform/headless/headless.h"
#include "resources/resources.h"
#include "shell/frame_loop.h"
#include "shell/game_modes.h"

namespace mission_test {

// A 24-bit picture w pixels wide and 1 high.
inline fixture::Bytes picture(int w) {
  return fixture::bmp(w, 1, 24, {fixture::Bytes((size_t)w * 3, 0x40)});
}

// Width of the picture in a texture slot, 0 when the slot is empty.
inline int slot_width(int slot) {
  if (!texture_table[slot]) return 0;
  int w = 0, h = 0, levels = 0;
  if (!gfx_texture_info(texture_table[slot], &w, &h, &levels)) return 0;
  return w;
}

inline std::vector<std::string> box_texts() {
  std::vector<std::string> out;
  for (const HeadlessMessageBox &b : headless_message_boxes()) {
    EXPECT_EQ(b.caption, "error");
    out.push_back(b.text);
  }
  return out;
}

class MissionFiles : public ::testing::Test {
 protected:
  fixture::ScratchDir *scratch = nullptr;

  void SetUp() override {
    scratch = new fixture::ScratchDir;
    headless_reset();
    gfx_null_reset();
    ASSERT_TRUE(gfx_create());
    ASSERT_TRUE(gfx_create_device(0));
    for (int32_t &t : texture_table) t = 0;
    for (int32_t &m : mesh_table) m = 0;
    for (int32_t &m : mesh_subsets) m = 0;
    memset(&settings, 0, sizeof settings);
    running = 1;
    game_mode = MODE_MENU;
    mode_timer = 0;
    show_addon_list = 0;
    addon_count = 0;
    hovered_item = 0;
    sky_type = extra_probes = dark_tint = 0;
    memset(briefing_text, 0, sizeof briefing_text);
    memset(addon_display_name, 0, sizeof addon_display_name);
    memset(addon_map_path, 0, sizeof addon_map_path);
    memset(addon_point_path, 0, sizeof addon_point_path);
  }
  void TearDown() override { delete scratch; }

  void file(const std::string &path, const std::string &text) {
    if (text.empty()) {  // the shared writer wants at least one byte
      FILE *f = fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr) << path;
      fclose(f);
      return;
    }
    ASSERT_TRUE(fixture::write_text(path, text)) << path;
  }
  void file(const std::string &path, const fixture::Bytes &bytes) {
    ASSERT_TRUE(fixture::write_file(path, bytes)) << path;
  }
};

}  // namespace mission_test

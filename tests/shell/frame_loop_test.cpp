#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "shell/frame_loop.h"
#include "shell/random.h"
#include "shell/settings.h"

namespace {

void reset_pacing(uint32_t last_end, int32_t balance) {
  headless_reset();
  last_frame_end = last_end;
  time_balance = balance;
}

}  // namespace

TEST(Pacing, AfterSlowFramesTwoQuickFramesSkipTheWaitAndTheThirdWaits) {
  reset_pacing(1000, 0);
  // 40 ms frames drive the balance down to its floor.
  for (int i = 0; i < 5; i++) {
    headless_advance_clock(40);
    pace_frame();
  }
  EXPECT_EQ(time_balance, -30);
  const int32_t expected_balance[] = {-5, 20, 20};
  for (int i = 0; i < 3; i++) {
    headless_timing().sleeps.clear();
    headless_timing().spins = 0;
    uint32_t start = last_frame_end;
    headless_advance_clock(5);
    pace_frame();
    EXPECT_EQ(time_balance, expected_balance[i]) << "frame " << i;
    if (i < 2) {
      EXPECT_TRUE(headless_timing().sleeps.empty()) << "frame " << i;
      EXPECT_EQ(last_frame_end, start + 5);
    } else {
      // 25 ms left: Sleep 23, then poll the last 2 ms.
      ASSERT_EQ(headless_timing().sleeps.size(), 1u);
      EXPECT_EQ(headless_timing().sleeps[0], 23u);
      EXPECT_EQ(headless_timing().spins, 2u);
      EXPECT_EQ(last_frame_end, start + 30);
    }
  }
}

TEST(Pacing, ShortWaitsArePolledWithoutSleeping) {
  reset_pacing(1000, 29);
  headless_advance_clock(1000 + 22);  // 8 ms left in the slot
  pace_frame();
  EXPECT_TRUE(headless_timing().sleeps.empty());
  EXPECT_EQ(headless_timing().spins, 8u);
  EXPECT_EQ(last_frame_end, 1030u);
}

TEST(Random, ClassicSequenceInRange) {
  vond_srand(1);
  EXPECT_EQ(vond_rand(), 41);
  EXPECT_EQ(vond_rand(), 18467);
  EXPECT_EQ(vond_rand(), 6334);
  for (int i = 0; i < 10000; i++) {
    int r = vond_rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
}

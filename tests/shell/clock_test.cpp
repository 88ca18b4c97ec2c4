/*
 * Checks the clock helpers. It formats a LocalDateTime with runtime-style patterns and parses only
 * complete, real date-times. It also checks a Clock fixed by fixAt, which moves only through
 * pause, and one started by startAt, which runs on from that moment.
 */
#include "platform/shell/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(Clock, FormatsWithTheRuntimePatterns) {
  const platform::LocalDateTime moment{2025, 9, 5, 4, 3, 7};
  EXPECT_EQ(platform::formatDateTime(moment, "yyyy-mm-dd hh:nn:ss"), "2025-09-05 04:03:07");
  EXPECT_EQ(platform::formatDateTime(moment, "yyyy-MM-dd"), "2025-09-05");
  // After hh, mm reads as minutes, so this gives 04:03; elsewhere mm is the month.
  EXPECT_EQ(platform::formatDateTime(moment, "yyyy-mm-dd hh:mm"), "2025-09-05 04:03");
  EXPECT_EQ(platform::formatDateTime(moment, "yyyymmdd_hhnnss"), "20250905_040307");
}

TEST(Clock, ParsesOnlyRealMoments) {
  EXPECT_EQ(platform::parseDateTime("2024-02-29 23:59:59"),
            (platform::LocalDateTime{2024, 2, 29, 23, 59, 59}));
  EXPECT_EQ(platform::parseDateTime("2025-09-25"), (platform::LocalDateTime{2025, 9, 25}));
  // Each is refused: 2025 has no 29 February, month 13 and hour 24 do not exist, fields must be
  // zero-padded, and a time needs its seconds.
  for (const char* bad : {"2025-02-29 00:00:00", "2025-13-01 00:00:00", "2025-09-25 24:00:00",
                          "2025-9-25 1:2:3", "2025-09-25x14:30:07", "", "2025-09-25 14:30"}) {
    EXPECT_FALSE(platform::parseDateTime(bad)) << bad;
  }
}

TEST(Clock, StandingClockMovesOnlyByPauses) {
  platform::Clock clock;
  clock.fixAt({2025, 9, 25, 23, 59, 58});
  // Timer is seconds since midnight: 23*3600 + 59*60 + 58 = 86398; pausing 2.5 s crosses midnight,
  // so it wraps to 0.5.
  EXPECT_DOUBLE_EQ(clock.Timer(), 86398.0);
  clock.pause(2.5);
  EXPECT_EQ(clock.now(), (platform::LocalDateTime{2025, 9, 26, 0, 0, 0, 500}));
  EXPECT_DOUBLE_EQ(clock.Timer(), 0.5);
}

TEST(Clock, RunningClockStartsAtTheGivenMoment) {
  platform::Clock clock;
  clock.startAt({2025, 9, 25, 14, 30, 7});
  const double start = clock.Timer();
  // 14*3600 + 30*60 + 7 = 52207, and the clock has run on for less than a second since.
  EXPECT_GE(start, 52207.0);
  EXPECT_LT(start, 52208.0);
  clock.pause(0.05);
  EXPECT_GE(clock.Timer() - start, 0.05);
  EXPECT_EQ(platform::formatDateTime(clock.now(), "yyyy-MM-dd"), "2025-09-25");
}

}  // namespace

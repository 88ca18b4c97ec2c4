#pragma once
// The clock of the program: local date and time and the seconds timer. It can be fixed at a
// given moment (for --now and for tests), either standing still or running on from it.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct LocalDateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int millisecond = 0;
  bool operator==(const LocalDateTime&) const = default;
};

// Formats with the date patterns of the scripting runtime: "yyyy", "MM" (month), "mm" (month,
// or minute right after an hour field), "dd", "HH"/"hh" (24-hour), "nn" (minute), "ss".
// Any other character is copied. Example: "yyyy-mm-dd hh:nn:ss" -> "2025-09-25 14:30:07".
std::string formatDateTime(const LocalDateTime& moment, std::string_view pattern);

// Parses "YYYY-MM-DD HH:MM:SS" (or "YYYY-MM-DD"); nullopt when malformed or not a real date.
std::optional<LocalDateTime> parseDateTime(std::string_view text);

class Clock {
 public:
  // Local time now (or the fixed moment).
  LocalDateTime now() const;
  // The seconds timer: seconds since local midnight, with a fraction.
  double Timer() const;
  // Waits the given seconds; a standing clock moves on by that much instead of waiting.
  void pause(double seconds);

  // The clock stands still at `moment` (tests).
  void fixAt(const LocalDateTime& moment);
  // The clock starts at `moment` and runs on with real time (--now).
  void startAt(const LocalDateTime& moment);

 private:
  enum class Mode { System, Standing, Running };
  Mode mode_ = Mode::System;
  std::chrono::system_clock::time_point base_{};
  std::chrono::steady_clock::time_point startedAt_{};
};

}  // namespace platform

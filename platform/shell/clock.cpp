/*
 * Keeps the program's local time and turns it to and from text. Clock::now picks by mode_: the
 * system clock, a standing base_ set by fixAt, or base_ advanced by the steady time elapsed since
 * startAt recorded startedAt_. Timer and formatDateTime work on the LocalDateTime it returns.
 * toLocal and fromLocal go between system_clock and calendar fields through the local time zone,
 * and parseDateTime accepts two fixed-length layouts and then checks the calendar.
 */
#include "platform/shell/clock.h"

#include <cstdio>
#include <ctime>
#include <thread>

#include "platform/shell/local_time.h"

namespace platform {
namespace {

using SystemClock = std::chrono::system_clock;

LocalDateTime toLocal(SystemClock::time_point moment) {
  const auto seconds = SystemClock::to_time_t(moment);
  const std::tm parts = localCalendar(seconds);
  const auto sinceEpoch = moment.time_since_epoch();
  // The millisecond field is the remainder of whole milliseconds since the epoch; before the epoch
  // that remainder is negative and is clamped to 0 below.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
  return {parts.tm_year + 1900,
          parts.tm_mon + 1,
          parts.tm_mday,
          parts.tm_hour,
          parts.tm_min,
          parts.tm_sec,
          static_cast<int>(millis < 0 ? 0 : millis)};
}

SystemClock::time_point fromLocal(const LocalDateTime& moment) {
  std::tm parts{};
  parts.tm_year = moment.year - 1900;
  parts.tm_mon = moment.month - 1;
  parts.tm_mday = moment.day;
  parts.tm_hour = moment.hour;
  parts.tm_min = moment.minute;
  parts.tm_sec = moment.second;
  // -1 lets mktime decide whether daylight saving applies to the given local fields.
  parts.tm_isdst = -1;
  return SystemClock::from_time_t(std::mktime(&parts)) +
         std::chrono::milliseconds(moment.millisecond);
}

std::string twoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

bool isLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::string formatDateTime(const LocalDateTime& moment, std::string_view pattern) {
  std::string out;
  bool afterHour = false;
  size_t i = 0;
  auto startsWith = [&](std::string_view token) {
    return pattern.substr(i, token.size()) == token;
  };
  while (i < pattern.size()) {
    if (startsWith("yyyy")) {
      char year[8];
      std::snprintf(year, sizeof year, "%04d", moment.year);
      out += year;
      i += 4;
    } else if (startsWith("MM")) {
      out += twoDigits(moment.month);
      i += 2;
    } else if (startsWith("mm")) {
      // Example: in "yyyy-mm-dd hh:mm" the first "mm" follows no hour and gives the month, and the
      // second follows "hh" and gives the minute; "mm" and "nn" clear the flag, so a further "mm"
      // would be a month again.
      out += twoDigits(afterHour ? moment.minute : moment.month);
      afterHour = false;
      i += 2;
    } else if (startsWith("dd")) {
      out += twoDigits(moment.day);
      i += 2;
    } else if (startsWith("hh") || startsWith("HH")) {
      out += twoDigits(moment.hour);
      afterHour = true;
      i += 2;
    } else if (startsWith("nn")) {
      out += twoDigits(moment.minute);
      afterHour = false;
      i += 2;
    } else if (startsWith("ss")) {
      out += twoDigits(moment.second);
      i += 2;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

std::optional<LocalDateTime> parseDateTime(std::string_view text) {
  LocalDateTime moment;
  int consumed = 0;
  const std::string copy(text);
  if (copy.size() == 10) {
    // %n records how many characters were read, and the check below compares it with the length so
    // trailing text fails: "2025-9-250" reads 2025, 9 and 25 but consumes only 9 of 10 characters.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%n", &moment.year, &moment.month, &moment.day,
                    &consumed) != 3) {
      return std::nullopt;
    }
  } else if (copy.size() == 19) {
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &moment.year, &moment.month,
                    &moment.day, &moment.hour, &moment.minute, &moment.second, &consumed) != 6) {
      return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  if (consumed != static_cast<int>(copy.size())) return std::nullopt;
  // daysInMonth rejects "2023-02-29"; years before 1900 are refused because fromLocal stores the
  // year as an offset from 1900.
  if (moment.year < 1900 || moment.month < 1 || moment.month > 12 || moment.day < 1 ||
      moment.day > daysInMonth(moment.year, moment.month) || moment.hour > 23 ||
      moment.minute > 59 || moment.second > 59) {
    return std::nullopt;
  }
  return moment;
}

LocalDateTime Clock::now() const {
  switch (mode_) {
    case Mode::Standing:
      return toLocal(base_);
    case Mode::Running:
      // Running time is base_ plus the steady-clock time since startAt, so changes to the system
      // clock do not move it.
      return toLocal(base_ + std::chrono::duration_cast<SystemClock::duration>(
                                 std::chrono::steady_clock::now() - startedAt_));
    case Mode::System:
      break;
  }
  return toLocal(SystemClock::now());
}

double Clock::Timer() const {
  const auto moment = now();
  // Example: 14:30:07.250 gives 52207.25.
  return moment.hour * 3600.0 + moment.minute * 60.0 + moment.second + moment.millisecond / 1000.0;
}

void Clock::pause(double seconds) {
  if (seconds <= 0) return;
  const auto span = std::chrono::duration<double>(seconds);
  // A standing clock only moves base_ forward, so tests see time pass without waiting; a running
  // clock really sleeps, and the steady time that elapses carries now() forward.
  if (mode_ == Mode::Standing) {
    base_ += std::chrono::duration_cast<SystemClock::duration>(span);
    return;
  }
  std::this_thread::sleep_for(span);
}

void Clock::fixAt(const LocalDateTime& moment) {
  mode_ = Mode::Standing;
  base_ = fromLocal(moment);
}

void Clock::startAt(const LocalDateTime& moment) {
  mode_ = Mode::Running;
  base_ = fromLocal(moment);
  startedAt_ = std::chrono::steady_clock::now();
}

}  // namespace platform

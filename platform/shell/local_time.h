#pragma once
// The calendar fields of a moment in the local time zone: the thread-safe form of localtime,
// which POSIX and the Windows C runtime name differently (posix/, win32/).

#include <ctime>

namespace platform {

std::tm localCalendar(std::time_t moment);

}  // namespace platform

/*
 * Breaks a time_t into local calendar fields through localtime_s.
 */
#include "platform/shell/local_time.h"

namespace platform {

std::tm localCalendar(std::time_t moment) {
  std::tm parts{};
  localtime_s(&parts, &moment);
  return parts;
}

}  // namespace platform

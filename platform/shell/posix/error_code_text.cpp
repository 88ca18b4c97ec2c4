/*
 * Describes an error code by its numeric value alone, whatever its category.
 */
#include "platform/shell/system_error_text.h"

namespace platform {

std::string systemErrorCause(const std::error_code& error) {
  return systemErrorCause(error.value());
}

}  // namespace platform

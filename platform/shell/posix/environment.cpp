/*
 * Reads a variable from the process environment; an unset or empty value gives nullopt.
 */
#include "platform/shell/environment.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> environmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

}  // namespace platform

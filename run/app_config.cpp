/*
 * Reads the program's configured values from environment variables, each falling back to a
 * built-in default when absent.
 */
#include "run/app_config.h"

#include "platform/shell/environment.h"

namespace workbench {
namespace {

std::string fromEnvironment(const char* name, const char* fallback) {
  return platform::environmentVariable(name).value_or(fallback);
}

}  // namespace

std::string applicationTitle() {
  return fromEnvironment("STOCKTAKE_APP_TITLE", "澜禾盘点软件");
}

std::string stepsPageHost() {
  return fromEnvironment("STOCKTAKE_STEPS_HOST", "localhost");
}

std::string stepsPageUrl() {
  return "http://" + stepsPageHost() + "/pandian/";
}

}  // namespace workbench

#include "run/app_config.h"

#include <cstdlib>

namespace workbench {
namespace {

std::string fromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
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

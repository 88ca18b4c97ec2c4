#pragma once
// The program's few configured values (environment variables with defaults).

#include <string>

namespace workbench {

// The title of message boxes that name none of their own (STOCKTAKE_APP_TITLE).
std::string applicationTitle();
// The host of the stocktaking-steps web page (STOCKTAKE_STEPS_HOST).
std::string stepsPageHost();
// "http://" + host + "/pandian/".
std::string stepsPageUrl();

}  // namespace workbench

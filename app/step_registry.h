#pragma once
// The numbered steps of the window's buttons, looked up by number (the window and the
// headless runner both start steps through this table).

#include <functional>
#include <string>
#include <vector>

namespace app {

class Workbench;

struct StepEntry {
  int number;
  std::string name;                     // the operation's name, e.g. "生成盘点文件夹"
  std::function<void(Workbench&)> run;  // empty while the step is not built yet
};

// Every step 1 to 7, in order.
const std::vector<StepEntry>& allSteps();
// The step with this number, or nullptr.
const StepEntry* findStep(int number);

}  // namespace app

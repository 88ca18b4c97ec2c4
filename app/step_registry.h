#pragma once
// The numbered steps of the window's buttons: the one list the window builds its buttons
// from and the headless runner starts steps by. Adding a step is its folder plus one entry
// in step_registry.cpp.

#include <functional>
#include <string>
#include <vector>

#include "run/step_outcome.h"
#include "run/workbench.h"

namespace app {

using StepFunction = std::function<workbench::StepOutcome(workbench::Workbench&)>;

struct StepEntry {
  int number;
  std::string name;          // the operation's name and the button's object name
  std::string caption;       // the button's caption, lines separated by "\n"
  std::string earlyCaption;  // the caption in the earlier edition
  StepFunction run;          // empty while the step is not built yet

  const std::string& captionFor(workbench::Edition edition) const {
    return edition == workbench::Edition::Early ? earlyCaption : caption;
  }
};

// Every step 1 to 7, in order.
const std::vector<StepEntry>& allSteps();
// The step with this number, or nullptr.
const StepEntry* findStep(int number);

}  // namespace app

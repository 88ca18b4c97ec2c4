#pragma once
// The numbered steps of the window's buttons: the one list the window builds its buttons
// from and the headless runner starts steps by. Adding a step is its folder plus one entry
// in step_registry.cpp (its number, name, captions, handler and button place).

#include <functional>
#include <string>
#include <vector>

#include "run/step_outcome.h"
#include "run/workbench.h"

namespace app {

using StepFunction = std::function<workbench::StepOutcome(workbench::Workbench&)>;

// Where the window puts a step's button, in twips. The button is made right after the
// window's control `after` (the last control of its part of the window, which sets the
// keyboard's order) and stands on `container` (a control's name; nullptr: the window).
struct ButtonPlace {
  const char* after;
  const char* container;
  int left, top, width, height;
};

struct StepEntry {
  int number;
  std::string name;          // the operation's name and the button's object name
  std::string caption;       // the button's caption, lines separated by "\n"
  std::string earlyCaption;  // the caption in the earlier edition
  StepFunction run;          // empty while the step is not built yet
  ButtonPlace button;

  const std::string& captionFor(workbench::Edition edition) const {
    return edition == workbench::Edition::Early ? earlyCaption : caption;
  }
};

// Every step, numbered from 1 in order.
const std::vector<StepEntry>& allSteps();
// The step with this number, or nullptr.
const StepEntry* findStep(int number);
// The number of the last step.
int lastStepNumber();

}  // namespace app

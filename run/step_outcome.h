#pragma once
// How a step ended, besides what it wrote to the run log: callers (the headless runner's exit
// status, its demo after step 1) act on this, never on the text of log entries.

namespace workbench {

enum class StepOutcome {
  Done,          // the step did its work
  Cancelled,     // the user said no to a question the step asked
  MissingInput,  // an input was missing or unusable; the user was told what to do
  Failed,        // the step's failure path ran
};

}  // namespace workbench

#pragma once
// What the window does on a click, whichever front end shows it (Qt or native Windows): the
// parts that need no widget.

#include <string>

#include "app/step_registry.h"
#include "run/user_interface.h"
#include "run/workbench.h"

namespace app {

// Logs the store chosen from the combo box; true when the entry asks for a custom name.
bool logStoreChoice(workbench::Workbench& run, const std::string& entry);

// The step a button runs, or nullptr after a box has said that it is not built yet.
const StepEntry* stepOrNotBuiltBox(const StepEntry* step, int number, workbench::UserInterface& ui);

// Runs the step; a failure that escapes it (steps report their own) is logged, not lost.
void runStepLoggingEscapes(const StepEntry& step, workbench::Workbench& run);

// What the user is handed when the system has no program to open it with.
enum class OpenedThing { File, WebPage, Folder };
// Says that nothing could open `where` and that the user should open it by hand.
void reportNothingToOpen(workbench::UserInterface& ui, OpenedThing thing, const std::string& where);

}  // namespace app

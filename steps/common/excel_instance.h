#pragma once
// The spreadsheet instance a workbook step starts: on the run's drives and printer, with
// what the instance changes on its own while opening a file (a text cut to the longest a
// cell holds) written to the run log as a WARN entry.

#include <memory>

#include "platform/spreadsheet/api/sheet_application.h"

namespace workbench {
class Workbench;
}

namespace steps {

std::unique_ptr<sheetapp::Application> 新建Excel实例(workbench::Workbench& run);

}  // namespace steps

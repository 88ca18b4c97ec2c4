/*
 * Finds the Qt module beside the program or in its install folder, loads it with dlopen when first
 * needed, and hands out its exported entry points by name. runWindow and OnDemandPrinter reach the
 * module only through qtModuleEntry, which keeps the one loaded handle. OnDemandPrinter creates
 * the module's printer on its first job and forwards every job to it.
 */
#include "cli/qt_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/headless_printer.h"
#include "platform/error.h"
#include "platform/shell/program_folder.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

// Beside the program in the build folder; in the module folder the install gives it
// (lib/…/stocktake-workbench beside bin/), found from the program's own folder.
std::vector<fs::path> moduleCandidates() {
  const fs::path folder = platform::programFolder();
  if (folder.empty()) return {kQtModuleFile};
  return {folder / kQtModuleFile,
          (folder / STW_MODULE_FROM_PROGRAM / kQtModuleFile).lexically_normal()};
}

void* loadModule() {
  std::string reasons;
  for (const auto& candidate : moduleCandidates()) {
    if (!fs::exists(candidate)) continue;
    // Bound at once, so a module that does not fit the program fails here, clearly.
    if (void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    // Each candidate that exists but fails to load adds the loader's message on its own line. If
    // no candidate exists, reasons stays empty and the error says the file is missing.
    reasons += std::string("\n") + ::dlerror();
  }
  throw platform::Error(platform::error_number::kFileNotFound,
                        std::string("无法加载程序的界面模块 ") + kQtModuleFile +
                            (reasons.empty() ? "（文件不存在）" : reasons));
}

}  // namespace

void* qtModuleEntry(const char* name) {
  // Loaded once per process. If loadModule throws, the static stays uninitialised, so the next
  // call tries loading again.
  static void* const module = loadModule();
  void* entry = ::dlsym(module, name);
  if (!entry) {
    throw platform::Error(platform::error_number::kFileNotFound,
                          std::string("界面模块缺少入口 ") + name);
  }
  return entry;
}

int runWindow(int argc, char** argv, workbench::Edition edition) {
  const auto run = reinterpret_cast<RunWindowEntry>(qtModuleEntry(kRunWindowEntry));
  return run(argc, argv, static_cast<int>(edition));
}

void OnDemandPrinter::printSheet(const sheetapp::WorkbookView& book, int sheetIndex,
                                 const std::string& jobName) {
  if (!printer_) {
    try {
      const auto start = reinterpret_cast<StartPrinterEntry>(qtModuleEntry(kStartPrinterEntry));
      printer_.reset(start());
    } catch (const platform::Error& failure) {
      throw platform::Error(platform::error_number::kPrinterError, failure.description());
    }
  }
  printer_->printSheet(book, sheetIndex, jobName);
}

std::string OnDemandPrinter::lastOutputFile() const {
  // Before any job has run, no printer exists, so this gives an empty string.
  return printer_ ? printer_->lastOutputFile() : std::string();
}

}  // namespace cli

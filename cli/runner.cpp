#include "cli/runner.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/step_registry.h"
#include "cli/headless_printer.h"
#include "cli/scripted_user_interface.h"
#include "platform/error.h"
#include "platform/shell/environment.h"
#include "platform/shell/program_folder.h"
#include "platform/shell/resident_memory.h"
#include "platform/shell/utf8_path.h"
#include "platform/spreadsheet/api/sheet_application.h"
#include "platform/spreadsheet/api/sheet_workbook.h"
#include "platform/spreadsheet/api/workbook_dump.h"
#include "run/platform_services.h"
#include "run/workbench.h"
#include "steps/archive/packaging_step.h"
#include "steps/folder/folder_takeup.h"

namespace cli {
namespace {

// Exit statuses. A step counts by how it ended, not by its log entries: one that did its work
// or stopped at the user's answer leaves 0, even after an error it reported and passed over
// (a sub-folder or desktop link step 1 could not make).
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;        // a step failed or found its input missing; a command failed
constexpr int kExitBadArguments = 2;  // or a step that is not built yet

// Commands that stand on their own beside the step runner (each takes its arguments and
// returns the exit status). Add an entry here for every further command of the runner.
struct ExtraCommand {
  const char* option;
  int argumentCount;
  const char* usage;
  std::function<int(const std::vector<std::string>& arguments)> run;
};

// The message of a failed command, on standard error; exit status 1.
int reportFailure(const platform::Error& failure) {
  std::cerr << failure.description() << std::endl;
  return kExitFailed;
}

std::filesystem::path hostPathOf(const std::string& argument) {
  return std::filesystem::absolute(platform::pathFromUtf8(argument));
}

int dumpCommand(const std::vector<std::string>& arguments) {
  try {
    sheetapp::dumpWorkbook(hostPathOf(arguments[0]), std::cout);
    return kExitOk;
  } catch (const platform::Error& failure) {
    return reportFailure(failure);
  }
}

int convertCommand(const std::vector<std::string>& arguments) {
  try {
    sheetapp::convertWorkbook(hostPathOf(arguments[0]), hostPathOf(arguments[1]));
    return kExitOk;
  } catch (const platform::Error& failure) {
    return reportFailure(failure);
  }
}

// Opens the workbook and prints its active sheet through PrintOut, so STOCKTAKE_PRINT_PDF_DIR
// applies as it does for the steps.
int printCommand(const std::vector<std::string>& arguments) {
  OnDemandPrinter printer;
  platform::DriveMap drives;
  try {
    sheetapp::Application excel(drives, &printer);
    sheetapp::Workbook& book = excel.Workbooks().Open(platform::utf8Of(hostPathOf(arguments[0])));
    book.ActiveSheet().PrintOut();
    book.Close(false);
    if (!printer.lastOutputFile().empty()) {
      std::cerr << "[print] " << printer.lastOutputFile() << std::endl;
    }
    return kExitOk;
  } catch (const platform::Error& failure) {
    return reportFailure(failure);
  }
}

const std::vector<ExtraCommand>& extraCommands() {
  static const std::vector<ExtraCommand> commands = {
      {"--dump", 1, "--dump FILE", dumpCommand},
      {"--convert", 2, "--convert IN OUT", convertCommand},
      {"--print", 1, "--print FILE", printCommand},
  };
  return commands;
}

const char* const kUsage =
    "用法: stocktake-workbench --batch [--drive D=PATH] [--now \"YYYY-MM-DD HH:MM:SS\"]\n"
    "         [--store TEXT] [--custom-store TEXT] [--answer yes|no|cancel]\n"
    "         [--answer-for TITLE=yes|no|cancel]... [--input TITLE=TEXT]... [--open-folder]\n"
    "         --steps 1,2,...\n"
    "       --open-folder：运行步骤前接手这个门店当天已有的盘点文件夹（与第一步回答“否”相同），\n"
    "         第一步的“确认覆盖”也回答“否”。\n"
    "       stocktake-workbench --demo [--batch] [--steps 1,2,...]\n"
    "       以上两种都可加 --repeat N：在同一进程中把这些步骤连续运行 N 次，每次结束后\n"
    "         在标准错误输出上报告耗时和常驻内存。\n"
    "       stocktake-workbench --dump FILE | --convert IN OUT | --print FILE\n"
    "       stocktake-workbench [--drive D=PATH]（打开窗口）\n"
    "驱动器 D: 依次取 --drive D=PATH、环境变量 STOCKTAKE_DRIVE_D，否则在 Windows 上为本机的"
    " D 盘，在 Linux 上为 ~/StocktakeDrive/D（首次启动时创建）。\n";

struct Options {
  std::map<char, std::filesystem::path> drives;
  std::optional<platform::LocalDateTime> now;
  std::optional<std::string> store;
  std::string customStore;
  workbench::MessageAnswer answer = workbench::MessageAnswer::No;
  std::map<std::string, workbench::MessageAnswer> answersByTitle;
  std::map<std::string, std::string> inputsByTitle;
  bool openFolder = false;
  bool demo = false;
  int repeat = 1;  // runs of the whole step list in this process
  std::vector<int> steps;
};

struct BadArguments {
  std::string message;
};

workbench::MessageAnswer parseAnswer(const std::string& text) {
  if (text == "yes") return workbench::MessageAnswer::Yes;
  if (text == "no") return workbench::MessageAnswer::No;
  if (text == "cancel") return workbench::MessageAnswer::Cancel;
  throw BadArguments{"回答只能是 yes、no 或 cancel: " + text};
}

std::pair<std::string, std::string> splitAssignment(const std::string& text,
                                                    const std::string& option) {
  const auto cut = text.find('=');
  if (cut == std::string::npos || cut == 0) {
    throw BadArguments{option + " 需要 名称=值 的形式: " + text};
  }
  return {text.substr(0, cut), text.substr(cut + 1)};
}

std::vector<int> parseSteps(const std::string& text) {
  std::vector<int> steps;
  size_t start = 0;
  while (start <= text.size()) {
    const auto end = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, end - start);
    const bool digits =
        !item.empty() && item.size() <= 2 && item[0] != '0' &&
        std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || !app::findStep(std::stoi(item))) {
      throw BadArguments{"没有这个步骤: " + item + "（可用 1 到 " +
                         std::to_string(app::lastStepNumber()) + "）"};
    }
    steps.push_back(std::stoi(item));
    start = end + 1;
  }
  return steps;
}

Options parseOptions(int argc, char** argv) {
  Options options;
  bool stepsGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw BadArguments{option + " 缺少参数"};
      return argv[++i];
    };
    if (option == "--batch") {
    } else if (option == "--demo") {
      options.demo = true;
    } else if (option == "--drive") {
      const auto [letter, folder] = splitAssignment(value(), option);
      if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0])) ||
          folder.empty()) {
        throw BadArguments{"--drive 需要 盘符=文件夹 的形式，例如 D=/srv/d"};
      }
      options.drives[static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])))] =
          folder;
    } else if (option == "--now") {
      const std::string text = value();
      options.now = platform::parseDateTime(text);
      if (!options.now) throw BadArguments{"--now 需要 \"YYYY-MM-DD HH:MM:SS\": " + text};
    } else if (option == "--store") {
      options.store = value();
    } else if (option == "--custom-store") {
      options.customStore = value();
    } else if (option == "--answer") {
      options.answer = parseAnswer(value());
    } else if (option == "--answer-for") {
      const auto [title, answer] = splitAssignment(value(), option);
      options.answersByTitle[title] = parseAnswer(answer);
    } else if (option == "--input") {
      const auto [title, text] = splitAssignment(value(), option);
      options.inputsByTitle[title] = text;
    } else if (option == "--open-folder") {
      options.openFolder = true;
    } else if (option == "--repeat") {
      const std::string text = value();
      char* end = nullptr;
      const long runs = std::strtol(text.c_str(), &end, 10);
      if (text.empty() || *end != '\0' || runs < 1 || runs > 1000000) {
        throw BadArguments{"--repeat 需要 1 到 1000000 之间的次数: " + text};
      }
      options.repeat = static_cast<int>(runs);
    } else if (option == "--steps") {
      options.steps = parseSteps(value());
      stepsGiven = true;
    } else {
      throw BadArguments{"未知的参数: " + option};
    }
  }
  if (options.demo && !stepsGiven) {
    for (const auto& step : app::allSteps()) options.steps.push_back(step.number);
  } else if (!stepsGiven) {
    throw BadArguments{"缺少 --steps"};
  }
  return options;
}

// Whether the running program is the one in the folder it was built in.
bool runsFromBuildFolder(const std::filesystem::path& programFolder) {
  const std::filesystem::path buildFolder(STW_BUILD_FOLDER);
  if (programFolder.lexically_normal() == buildFolder.lexically_normal()) return true;
  std::error_code error;
  return std::filesystem::equivalent(programFolder, buildFolder, error);
}

// The demo's sample exports: what ships with the program (its data folder, relative to the
// program's own folder: beside it on Windows, ../share/stocktake-workbench on Linux), or, for
// a program run from its build folder, the source tree's. An installed program never looks
// into the tree it was built from.
std::filesystem::path samplesFolder() {
  if (const auto fromEnvironment = platform::environmentVariable("STOCKTAKE_SAMPLES_DIR")) {
    return platform::pathFromUtf8(*fromEnvironment);
  }
  const auto program = platform::programFolder();
  if (program.empty() || runsFromBuildFolder(program)) {
    return std::filesystem::path(STW_SOURCE_DIR) / "samples" / "stocktake";
  }
  return (program / STW_DATA_FROM_PROGRAM / "samples" / "stocktake").lexically_normal();
}

// A fresh folder for the demo's drive D:.
std::filesystem::path makeDemoDrive() {
  static constexpr char kNameCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  const auto temporary = std::filesystem::temp_directory_path();
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "stocktake-demo-";
    for (int i = 0; i < 6; ++i) name += kNameCharacters[random() % (sizeof kNameCharacters - 1)];
    std::error_code error;
    // Made only where nothing was: an existing folder of that name is never taken over.
    if (std::filesystem::create_directory(temporary / name, error)) {
      std::filesystem::permissions(temporary / name, std::filesystem::perms::owner_all, error);
      return temporary / name;
    }
    if (error) break;
  }
  throw platform::Error(platform::error_number::kPathFileAccess,
                        "无法创建演示文件夹: " + platform::utf8Of(temporary));
}

// The demo puts the sample exports where the user would have saved them.
void copySampleExports(workbench::Workbench& run) {
  const auto exports = samplesFolder() / platform::pathFromUtf8("系统导出");
  run.files().CopyFolder(platform::utf8Of(exports), run.主文件夹路径 + "\\系统导出", true);
  std::cerr << "[demo] 示例导出文件已复制到 " << run.主文件夹路径 << "\\系统导出" << std::endl;
}

bool isHelp(std::string_view argument) {
  return argument == "--help" || argument == "-h" || argument == "-help";
}

bool endedInError(workbench::StepOutcome outcome) {
  return outcome == workbench::StepOutcome::Failed ||
         outcome == workbench::StepOutcome::MissingInput;
}

// One run of the step list with a fresh run state and user, as one start of the program.
// The stocktake folder the run ended in is left in `mainFolder` and `folderName`.
int runOnce(const Options& options, workbench::PlatformServices& platform,
            workbench::Edition edition, std::string& mainFolder, std::string& folderName) {
  ScriptedUserInterface ui;
  if (options.store) ui.storeCombo = *options.store;
  ui.customStoreName = options.customStore;
  ui.defaultAnswer = options.answer;
  ui.answersByTitle = options.answersByTitle;
  ui.inputsByTitle = options.inputsByTitle;
  // Step 1 then keeps the folder taken up, whatever --answer says.
  if (options.openFolder) ui.answersByTitle.emplace("确认覆盖", workbench::MessageAnswer::No);
  // The demo keeps the proposed save folder of step 7 unless told otherwise.
  if (options.demo) ui.inputsByTitle.emplace("保存位置", packaging::kProposedSaveFolder);
  ui.boxEcho = &std::cerr;
  ui.logEcho = &std::cout;

  workbench::Workbench run(ui, platform, edition);
  run.初始化日志系统();

  if (options.openFolder) {
    try {
      workspace::打开现有盘点文件夹(run);
    } catch (const platform::Error& failure) {
      std::cerr << "[error] 无法打开现有盘点文件夹: " << failure.description() << std::endl;
      return kExitFailed;
    }
  }

  bool anyStepInError = false;
  for (int number : options.steps) {
    const auto* step = app::findStep(number);
    if (!step->run) {
      std::cerr << "[error] 第" << number << "步（" << step->name << "）尚未实现" << std::endl;
      return kExitBadArguments;
    }
    const auto outcome = step->run(run);
    anyStepInError = anyStepInError || endedInError(outcome);
    if (options.demo && number == 1 && outcome == workbench::StepOutcome::Done) {
      copySampleExports(run);
    }
  }

  mainFolder = run.主文件夹路径;
  folderName = run.盘点文件夹名;
  return anyStepInError ? kExitFailed : kExitOk;
}

int runSteps(const Options& options, workbench::Edition edition) {
  OnDemandPrinter printer;
  workbench::PlatformServices platform;
  platform.printer = &printer;
  std::optional<std::filesystem::path> driveD;
  if (auto it = options.drives.find('D'); it != options.drives.end()) driveD = it->second;
  if (options.demo && !driveD) {
    driveD = makeDemoDrive();
    std::cerr << "[demo] D: = " << platform::utf8Of(*driveD) << std::endl;
  }
  workbench::mapDriveD(platform, driveD);
  for (const auto& [letter, folder] : options.drives) {
    if (letter != 'D') platform.drives.map(letter, std::filesystem::absolute(folder));
  }
  if (options.now) platform.clock.startAt(*options.now);

  std::string lastFolder;
  std::string folderName;
  bool anyRunInError = false;
  for (int i = 1; i <= options.repeat; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const int status = runOnce(options, platform, edition, lastFolder, folderName);
    if (status == kExitBadArguments) return status;
    anyRunInError = anyRunInError || status != kExitOk;
    if (options.repeat > 1) {
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      std::cerr << "[repeat] 第 " << i << "/" << options.repeat << " 次: " << took.count()
                << " ms, 常驻内存 " << platform::residentKilobytes() << " KB" << std::endl;
    }
  }

  if (options.demo && !lastFolder.empty()) {
    std::cerr << "[demo] 结果在 "
              << platform::utf8Of(platform.files.hostPath(lastFolder + "\\处理结果")) << std::endl;
    const auto saveFolder = options.inputsByTitle.find("保存位置");
    const std::string archive = packaging::压缩包路径(saveFolder != options.inputsByTitle.end()
                                                          ? saveFolder->second
                                                          : packaging::kProposedSaveFolder,
                                                      folderName);
    if (platform.files.FileExists(archive)) {
      std::cerr << "[demo] 压缩包在 " << platform::utf8Of(platform.files.hostPath(archive))
                << std::endl;
    }
  }
  return anyRunInError ? kExitFailed : kExitOk;
}

}  // namespace

bool wantsWindow(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--drive") {
      ++i;  // the window's own option and its value
    } else if (isHelp(argument) || argument.starts_with("--")) {
      return false;
    }
    // Anything else is Qt's own (-platform offscreen, -style fusion) or for the window to refuse.
  }
  return true;
}

bool hasDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    if (platform::environmentVariable(variable)) return true;
  }
  return false;
}

int refuseWindowWithoutDisplay() {
  std::cerr << "没有可用的显示器，无法打开窗口；无显示器时请使用命令行方式。\n" << kUsage;
  return kExitBadArguments;
}

int runHeadless(int argc, char** argv, workbench::Edition edition) {
  for (int i = 1; i < argc; ++i) {
    if (isHelp(argv[i])) {
      std::cout << kUsage;
      return kExitOk;
    }
  }
  for (int i = 1; i < argc; ++i) {
    for (const auto& command : extraCommands()) {
      if (std::strcmp(argv[i], command.option) != 0) continue;
      if (i + command.argumentCount >= argc) {
        std::cerr << "用法: stocktake-workbench " << command.usage << std::endl;
        return kExitBadArguments;
      }
      return command.run(
          std::vector<std::string>(argv + i + 1, argv + i + 1 + command.argumentCount));
    }
  }
  try {
    return runSteps(parseOptions(argc, argv), edition);
  } catch (const BadArguments& bad) {
    std::cerr << bad.message << "\n" << kUsage;
    return kExitBadArguments;
  } catch (const platform::Error& failure) {
    std::cerr << "[error] " << failure.description() << std::endl;
    return kExitFailed;
  }
}

}  // namespace cli

// The headless runner, run as a user runs it: the built executable with a temporary drive D:
// and a temporary home.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <algorithm>

#include "app/step_registry.h"
#include "tests/app/run_fixture.h"

namespace {

// exitCode stays -1 unless the program exited normally, so a crash is never read as an exit code.
struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

// Each test gets its own temporary folder holding drive D and a home folder; the destructor
// removes it all.
class RunnerTest : public ::testing::Test {
 protected:
  RunnerTest() { fs::create_directories(driveD); }
  ~RunnerTest() override { fs::remove_all(temporary); }

  // Starts the built program (program, under STW_BINARY_DIR) with the given arguments and returns
  // its exit code and both output streams.
  Outcome run(const std::vector<std::string>& arguments,
              const std::vector<std::pair<QString, QString>>& environment = {}) {
    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home.string()));
    // With the XDG variables gone, the per-user folders fall back to their defaults under the
    // temporary HOME, which the tests look for as home/.local/share/stocktake-workbench.
    env.remove("XDG_DATA_HOME");
    env.remove("XDG_CONFIG_HOME");
    // Drive D then comes only from --drive or from a test's own environment pair.
    env.remove("STOCKTAKE_DRIVE_D");
    // A null value takes the variable away.
    for (const auto& [name, value] : environment) {
      if (value.isNull()) {
        env.remove(name);
      } else {
        env.insert(name, value);
      }
    }
    process.setProcessEnvironment(env);
    QStringList list;
    for (const auto& argument : arguments) list << QString::fromStdString(argument);
    process.start(QString::fromStdString(std::string(STW_BINARY_DIR "/") + program), list);
    // A run that takes more than 30 seconds fails the test; its outcome is still built from
    // whatever output there is.
    EXPECT_TRUE(process.waitForFinished(30000)) << "the runner did not finish";
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
  }
  // A batch run of step 1 on the temporary drive with the clock fixed on the folder's date; extra
  // options go before --steps, which ends the list.
  std::vector<std::string> step1(std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments = {"--batch", "--drive", "D=" + driveD.string(), "--now",
                                          "2025-09-25 14:30:07"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.insert(arguments.end(), {"--steps", "1"});
    return arguments;
  }

  std::string program = "stocktake-workbench";
  fs::path temporary = makeTemporaryFolder();
  fs::path driveD = temporary / "D";
  fs::path home = temporary / "home";
  // The folder the tests expect step 1 to create on drive D for the fixed date.
  const std::string folder = "云泽国内出发店 2025-09-25 盘点";
};

TEST_F(RunnerTest, StepOneCreatesTheDatedTreeAndPrintsWhatTheUserWouldSee) {
  const auto outcome = run(step1());
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  for (const char* sub : {"系统导出/预盘单", "系统导出/存货盘点单", "处理结果/预盘单仓库总和",
                          "处理结果/存货盘点单总和"}) {
    EXPECT_TRUE(fs::is_directory(driveD / folder / sub)) << sub;
  }
  const auto log = crlfLines(driveD / folder / "处理结果" / "软件运行日志.txt");
  ASSERT_FALSE(log.empty());
  // Only the minute of the stamp is checked; the 19 characters of "2025-09-25 14:30:07" are then
  // cut off so the rest compares exactly.
  EXPECT_EQ(log[0].rfind("2025-09-25 14:30:", 0), 0u) << log[0];
  EXPECT_EQ(log[0].substr(19),
            " [INFO] 日志文件路径更新为: D:\\" + folder + "\\处理结果\\软件运行日志.txt");

  // Log entries appear on standard output, each ending in a newline, while dialogs go to standard
  // error as "[box] icon | title | text -> answer".
  EXPECT_NE(outcome.out.find("[INFO] 日志系统初始化完成\n"), std::string::npos);
  EXPECT_NE(outcome.out.find("[SUCCESS] 文件夹创建完成: D:\\" + folder + "\n"), std::string::npos);
  // In batch mode the shortcut question gets no, so no Desktop folder appears (checked at the
  // end).
  EXPECT_NE(
      outcome.err.find("[box] question | 创建快捷方式 | 文件夹创建成功！是否在桌面创建快捷方式？ "
                       "-> no\n"),
      std::string::npos)
      << outcome.err;
  // Line breaks inside a dialog's text are printed as the two characters backslash and n.
  EXPECT_NE(outcome.err.find(
                "[box] information | 创建成功 | 文件夹已成功创建在D盘！\\n\\n路径: D:\\" + folder),
            std::string::npos);
  // Before step 1 the log lived in the per-user data folder.
  EXPECT_TRUE(fs::exists(home / ".local/share/stocktake-workbench/处理结果/软件运行日志.txt"));
  EXPECT_FALSE(fs::exists(home / "Desktop"));
}

// --answer yes answers every question, --answer-for overrides it for the title 确认覆盖, and drive D
// comes from STOCKTAKE_DRIVE_D; --steps 1,1 runs step 1 twice so the second run meets the folder
// the first made.
TEST_F(RunnerTest, AnswersByTitleAndTheDriveFromTheEnvironment) {
  const auto outcome = run({"--batch", "--store", "自定义门店名称", "--custom-store", " 新店 ",
                            "--answer", "yes", "--answer-for", "确认覆盖=no", "--steps", "1,1"},
                           {{"STOCKTAKE_DRIVE_D", QString::fromStdString(driveD.string())}});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  // The second run finds the folder and is told to keep it.
  EXPECT_NE(outcome.err.find("[box] question | 确认覆盖 | 文件夹已存在，是否覆盖？\\n是："),
            std::string::npos)
      << outcome.err;
  // The dialog line records the question's default as well as the answer given.
  EXPECT_NE(outcome.err.find("取消：不做任何更改 | default no -> no\n"), std::string::npos);
  bool linked = false;
  // The first run's shortcut question was answered yes, so a .desktop link appears whose name
  // starts with the custom store name without its leading space.
  for (const auto& entry : fs::directory_iterator(home / "Desktop")) {
    linked |= entry.path().filename().string().rfind("新店 ", 0) == 0 &&
              entry.path().extension() == ".desktop";
  }
  EXPECT_TRUE(linked);
}

// Drive D mapped to a folder that does not exist: step 1 shows an error box, logs [ERROR] and the
// runner exits 1.
TEST_F(RunnerTest, AnErrorEntryExitsWithOne) {
  const auto outcome =
      run({"--batch", "--drive", "D=" + (temporary / "none").string(), "--steps", "1"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("[box] error | 错误 | D盘不存在，请检查！ -> ok"), std::string::npos);
  EXPECT_NE(outcome.out.find("[ERROR] D盘不存在"), std::string::npos);
}

// Each malformed command line (a step list ending in a comma, no --steps, an unknown answer word,
// month 13, --answer-for or --drive without "=", an unknown option, --store without a value,
// --repeat of 0 or not a number, --steps 8) exits 2 with the usage on standard error and nothing
// on standard output.
TEST_F(RunnerTest, BadArgumentsExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--batch", "--steps", "8"},
      {"--batch", "--steps", "1,"},
      {"--batch"},
      {"--batch", "--answer", "maybe", "--steps", "1"},
      {"--batch", "--now", "2025-13-01 00:00:00", "--steps", "1"},
      {"--batch", "--answer-for", "no-equals", "--steps", "1"},
      {"--batch", "--drive", "D", "--steps", "1"},
      {"--batch", "--frobnicate", "--steps", "1"},
      {"--batch", "--store"},
      {"--batch", "--repeat", "0", "--steps", "1"},
      {"--batch", "--repeat", "2x", "--steps", "1"},
  };
  for (const auto& arguments : cases) {
    const auto outcome = run(arguments);
    EXPECT_EQ(outcome.exitCode, 2) << arguments.back();
    EXPECT_NE(outcome.err.find("用法"), std::string::npos);
    EXPECT_TRUE(outcome.out.empty()) << outcome.out;
  }
  // No case got as far as writing to drive D.
  EXPECT_TRUE(fs::is_empty(driveD));
}

// The sample count-variance export in the source tree, read by the dump, ICU and print tests.
const fs::path kSampleReport =
    fs::path(STW_SOURCE_DIR) / "samples/stocktake/系统导出/盘点报表-盘点差异.xls";

// Help and refused options answer on any machine: no display is needed (and none is
// there); the window without a display is refused the same way instead of aborting.
TEST_F(RunnerTest, HelpAndUnknownOptionsNeedNoDisplay) {
  // A null value makes run() remove the variable, so none of the display variables reach the
  // program.
  const std::vector<std::pair<QString, QString>> noDisplay = {
      {"DISPLAY", QString()}, {"WAYLAND_DISPLAY", QString()}, {"QT_QPA_PLATFORM", QString()}};
  // Help exits 0 with the usage at the start of standard output and nothing on standard error.
  for (const char* help : {"--help", "-h"}) {
    const auto outcome = run({help}, noDisplay);
    EXPECT_EQ(outcome.exitCode, 0) << help << outcome.err;
    EXPECT_EQ(outcome.out.rfind("用法: stocktake-workbench", 0), 0u) << outcome.out;
    EXPECT_TRUE(outcome.err.empty()) << outcome.err;
  }
  const std::vector<std::vector<std::string>> refused = {
      {"--frobnicate"}, {"--drive", "D=" + driveD.string(), "--frobnicate"}, {"-x", "--y"}, {}};
  for (const auto& arguments : refused) {
    const auto outcome = run(arguments, noDisplay);
    EXPECT_EQ(outcome.exitCode, 2) << outcome.err;
    EXPECT_NE(outcome.err.find("用法: stocktake-workbench"), std::string::npos) << outcome.err;
    EXPECT_TRUE(outcome.out.empty()) << outcome.out;
  }
  EXPECT_TRUE(fs::is_empty(driveD));
}

// The headless runner works without Qt; the window comes from the program's Qt module.
TEST_F(RunnerTest, TheRunnerLoadsNoQtAndTheWindowLoadsItsModule) {
  // LD_DEBUG=libs makes the dynamic loader trace each library it loads on standard error;
  // libstdc++ in the trace shows tracing worked, so the absence of libQt6 means something.
  const auto dump = run({"--dump", kSampleReport.string()}, {{"LD_DEBUG", "libs"}});
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_NE(dump.err.find("libstdc++"), std::string::npos) << "the loader's trace is missing";
  EXPECT_EQ(dump.err.find("libQt6"), std::string::npos);

  // The window starts on Qt's offscreen platform and is told to exit after its first paint, so
  // exit code 0 shows it came up.
  const auto window =
      run({"--drive", "D=" + driveD.string()},
          {{"QT_QPA_PLATFORM", "offscreen"}, {"STOCKTAKE_EXIT_AFTER_FIRST_PAINT", "1"}});
  EXPECT_EQ(window.exitCode, 0) << window.err;
}

// ICU is loaded only for what needs it: not for a workbook of Unicode texts, but for one
// whose texts are in a code page.
TEST_F(RunnerTest, ICUIsLoadedOnlyForTextInACodePage) {
  // A handmade BIFF5 workbook whose texts are in GBK.
  const fs::path gbkWorkbook =
      fs::path(STW_SOURCE_DIR) / "tests/xls_reader/data/handmade_biff5_gbk.xls";
  const struct {
    fs::path workbook;
    bool loadsIcu;
    std::string someText;
  } cases[] = {{kSampleReport, false, "\t条码\n"}, {gbkWorkbook, true, "\t康师傅红烧牛肉面\n"}};
  for (const auto& c : cases) {
    const auto dump = run({"--dump", c.workbook.string()}, {{"LD_DEBUG", "libs"}});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_NE(dump.err.find("libstdc++"), std::string::npos) << "the loader's trace is missing";
    // libicuuc shows up in the loader's trace exactly when the case expects it, and the sample
    // text is printed either way.
    EXPECT_EQ(dump.err.find("libicuuc") != std::string::npos, c.loadsIcu) << c.workbook;
    EXPECT_NE(dump.out.find(c.someText), std::string::npos) << dump.out;
  }
}

// Looks for a registry entry without a run function; with none, every step is built and the test
// is skipped.
TEST_F(RunnerTest, AStepNotBuiltSaysSoAndExitsWithTwo) {
  const app::StepEntry* missing = nullptr;
  for (const auto& step : app::allSteps()) {
    if (!step.run) {
      missing = &step;
      break;
    }
  }
  if (!missing) GTEST_SKIP() << "every step is built";
  // Step 1 runs first, then the unbuilt step stops the run with exit 2 and a message naming it.
  const auto outcome = run({"--batch", "--drive", "D=" + driveD.string(), "--steps",
                            "1," + std::to_string(missing->number)});
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_NE(outcome.err.find(missing->name + "）尚未实现"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.out.find("[SUCCESS] 文件夹创建完成"), std::string::npos);  // step 1 ran first
}

// --open-folder takes up an existing stocktake folder; on a drive without it the run fails with
// exit 1 and leaves the drive untouched.
TEST_F(RunnerTest, OpenFolderTakesUpTheExistingFolderAndStepOneKeepsIt) {
  auto outcome = run(step1({"--open-folder"}));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("路径未找到: D:\\" + folder), std::string::npos);
  EXPECT_TRUE(fs::is_empty(driveD));

  // A folder with one export but missing subfolders: step 1 keeps the file and adds the missing
  // folders.
  fs::create_directories(driveD / folder / "系统导出");
  std::ofstream(driveD / folder / "系统导出" / "差异处理单.xls") << "x";
  // Every other question is answered yes; step 1's is still answered no.
  outcome = run(step1({"--open-folder", "--answer", "yes"}));
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_NE(outcome.err.find(" | 确认覆盖 | "), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find(" | default no -> no\n"), std::string::npos) << outcome.err;
  EXPECT_TRUE(fs::exists(driveD / folder / "系统导出" / "差异处理单.xls"));
  EXPECT_TRUE(fs::is_directory(driveD / folder / "处理结果" / "存货盘点单总和"));
  const auto log = crlfLines(driveD / folder / "处理结果" / "软件运行日志.txt");
  ASSERT_FALSE(log.empty());
  // The log in the taken-up folder starts with the take-over entry and ends with its success.
  EXPECT_EQ(log.front().substr(19), " [INFO] 接手现有盘点文件夹: D:\\" + folder);
  EXPECT_EQ(log.back().substr(19), " [SUCCESS] 接手现有文件夹完成: D:\\" + folder);
}

// A stocktake across a restart of the program, in both editions: the first start makes the
// folder (the demo saves the sample exports into it) and runs steps 2 and 3; the second finds
// the folder at step 1, keeps it on the default answer and runs every step on it.
TEST_F(RunnerTest, AStocktakeGoesOnAfterARestart) {
  // Both editions run the same scenario on a fresh drive; SCOPED_TRACE labels each failure with
  // the edition.
  for (const char* edition : {"stocktake-workbench", "stocktake-workbench-early"}) {
    SCOPED_TRACE(edition);
    program = edition;
    fs::remove_all(driveD);
    fs::create_directories(driveD);
    // Morning run: the demo creates the folder at 09:00 and runs steps 1 to 3.
    const auto first = run({"--demo", "--drive", "D=" + driveD.string(), "--now",
                            "2025-09-25 09:00:00", "--steps", "1,2,3"});
    ASSERT_EQ(first.exitCode, 0) << first.err;

    // Afternoon run: --input answers the 保存位置 prompt by title and all seven steps run; step 1
    // keeps the folder on its default no.
    const auto second =
        run({"--batch", "--drive", "D=" + driveD.string(), "--now", "2025-09-25 14:30:07",
             "--input", "保存位置=D:\\盘点数据打包\\", "--steps", "1,2,3,4,5,6,7"});
    EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
    EXPECT_EQ(second.out.find("[ERROR]"), std::string::npos) << second.out;
    EXPECT_NE(second.err.find(" | default no -> no\n"), std::string::npos) << second.err;
    // Step 7's archive is named after the folder and lands in D:\盘点数据打包.
    EXPECT_TRUE(fs::exists(driveD / "盘点数据打包" / (folder + ".zip")));

    // One log for the whole stocktake: the morning's entries, then the afternoon's.
    const auto log = crlfLines(driveD / folder / "处理结果" / "软件运行日志.txt");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().rfind("2025-09-25 09:00:", 0), 0u) << log.front();
    // The take-over entry carries the afternoon's time while the file's first line has the
    // morning's, so both runs share one log.
    const auto tookUp = std::find_if(log.begin(), log.end(), [&](const std::string& line) {
      return line.ends_with(" [INFO] 接手现有盘点文件夹: D:\\" + folder);
    });
    ASSERT_NE(tookUp, log.end());
    EXPECT_EQ(tookUp->rfind("2025-09-25 14:30:", 0), 0u) << *tookUp;
  }
}

// STOCKTAKE_SAMPLES_DIR points the demo at a temporary samples tree, whose files are copied
// unchanged into the new folder's 系统导出.
TEST_F(RunnerTest, DemoCopiesTheSampleExportsAfterStepOne) {
  const fs::path samples = temporary / "samples";
  fs::create_directories(samples / "系统导出" / "预盘单");
  std::ofstream(samples / "系统导出" / "预盘单" / "预盘单1.xls") << "sample";
  std::ofstream(samples / "系统导出" / "盘点报表-盘点差异.xls") << "report";
  const auto outcome = run(
      {"--demo", "--drive", "D=" + driveD.string(), "--now", "2025-09-25 14:30:07", "--steps", "1"},
      {{"STOCKTAKE_SAMPLES_DIR", QString::fromStdString(samples.string())}});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(readFile(driveD / folder / "系统导出" / "预盘单" / "预盘单1.xls"), "sample");
  EXPECT_EQ(readFile(driveD / folder / "系统导出" / "盘点报表-盘点差异.xls"), "report");
  // The demo names the results folder on standard error.
  EXPECT_NE(outcome.err.find("[demo] 结果在 " + (driveD / folder / "处理结果").string()),
            std::string::npos)
      << outcome.err;
}

// Each repetition is a fresh start of the program on the same drive: step 1 asks before it
// replaces the folder of the run before, and every run reports its time and memory.
TEST_F(RunnerTest, RepeatRunsTheStepsAgainInOneProcess) {
  // --repeat 3 with no --steps; 确认覆盖=yes lets each later repetition replace the folder.
  const auto outcome =
      run({"--demo", "--drive", "D=" + driveD.string(), "--now", "2025-09-25 14:30:07",
           "--answer-for", "确认覆盖=yes", "--repeat", "3"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  for (const char* run : {"[repeat] 第 1/3 次: ", "[repeat] 第 2/3 次: ", "[repeat] 第 3/3 次: "}) {
    EXPECT_NE(outcome.err.find(run), std::string::npos) << outcome.err;
  }
  std::size_t replaced = 0;
  for (auto at = outcome.err.find("确认覆盖"); at != std::string::npos;
       at = outcome.err.find("确认覆盖", at + 1)) {
    ++replaced;
  }
  // Three repetitions, two questions: the first creates the folder, the second and third each find
  // it.
  EXPECT_EQ(replaced, 2u);
  EXPECT_TRUE(fs::exists(driveD / "盘点数据打包" / (folder + ".zip")));
}

// With an empty samples tree, steps 1 and 7 still produce the archive; the demo accepts the
// proposed save folder and prints the archive's path.
TEST_F(RunnerTest, DemoAcceptsTheProposedSaveFolderAndSaysWhereTheArchiveIs) {
  const fs::path samples = temporary / "samples";
  fs::create_directories(samples / "系统导出");
  const auto outcome = run({"--demo", "--drive", "D=" + driveD.string(), "--now",
                            "2025-09-25 14:30:07", "--steps", "1,7"},
                           {{"STOCKTAKE_SAMPLES_DIR", QString::fromStdString(samples.string())}});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  const fs::path archive = driveD / "盘点数据打包" / (folder + ".zip");
  EXPECT_TRUE(fs::exists(archive));
  EXPECT_NE(outcome.err.find("[demo] 压缩包在 " + archive.string()), std::string::npos)
      << outcome.err;
}

}  // namespace

namespace {

// --dump prints one tab-separated line per cell, starting with the sheet name and address;
// converting the report to .xlsx and to .xls must each give the same dump.
TEST_F(RunnerTest, DumpListsCellsAndConvertKeepsThemInBothFormats) {
  const auto original = run({"--dump", kSampleReport.string()});
  ASSERT_EQ(original.exitCode, 0) << original.err;
  EXPECT_EQ(original.out.rfind("盘点差异\tA1\ts\t序号\n", 0), 0u) << original.out.substr(0, 200);

  for (const char* extension : {".xlsx", ".xls"}) {
    const fs::path converted = temporary / (std::string("report") + extension);
    const auto conversion = run({"--convert", kSampleReport.string(), converted.string()});
    ASSERT_EQ(conversion.exitCode, 0) << conversion.err;
    EXPECT_EQ(run({"--dump", converted.string()}).out, original.out) << extension;
  }
}

TEST_F(RunnerTest, FileCommandsFailWithTheDescriptionAndExitOne) {
  const fs::path broken = temporary / "broken.xls";
  // A file of just eight bytes and nothing after them, which the reader cannot open; the error
  // names the file and the exit code is 1.
  std::ofstream(broken, std::ios::binary) << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  const auto dump = run({"--dump", broken.string()});
  EXPECT_EQ(dump.exitCode, 1);
  EXPECT_NE(dump.err.find("broken.xls"), std::string::npos) << dump.err;

  const auto missing =
      run({"--convert", (temporary / "none.xls").string(), (temporary / "out.xlsx").string()});
  // A missing source fails with exit 1 and leaves no output file.
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_FALSE(fs::exists(temporary / "out.xlsx"));
}

// STOCKTAKE_PRINT_PDF_DIR sends print jobs to PDF files in that folder; two jobs must give two
// separate files, each starting with %PDF.
TEST_F(RunnerTest, PrintSendsTheActiveSheetToOnePdfPerJob) {
  const fs::path pdfs = temporary / "pdf";
  const std::vector<std::pair<QString, QString>> toPdf = {
      {"STOCKTAKE_PRINT_PDF_DIR", QString::fromStdString(pdfs.string())}};
  for (int job = 1; job <= 2; ++job) {
    const auto outcome = run({"--print", kSampleReport.string()}, toPdf);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  }
  int files = 0;
  for (const auto& entry : fs::directory_iterator(pdfs)) {
    EXPECT_EQ(entry.path().extension(), ".pdf");
    EXPECT_EQ(readFile(entry.path()).rfind("%PDF", 0), 0u);
    ++files;
  }
  EXPECT_EQ(files, 2);
}

}  // namespace

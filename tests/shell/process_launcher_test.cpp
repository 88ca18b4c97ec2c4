#include "platform/shell/process_launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/app/run_fixture.h"

namespace {

TEST(ProcessLauncher, StartsWithoutWaitingAndReportsAProgramThatIsNotThere) {
  const fs::path folder = makeTemporaryFolder();
  const fs::path marker = folder / "done";
  platform::ProcessLauncher launcher;
  const auto before = std::chrono::steady_clock::now();
#ifdef _WIN32
  // Windows has no sleep: ping waits a second between its two echoes. cmd.exe takes the line
  // as it is, so the folder must need no quotes.
  ASSERT_EQ(marker.string().find(' '), std::string::npos) << marker;
  ASSERT_TRUE(launcher.startDetached(
      "cmd.exe", {"/c", "ping -n 2 127.0.0.1 >NUL & echo ok>" + marker.string()}));
#else
  ASSERT_TRUE(launcher.startDetached("sh", {"-c", "sleep 1; echo ok > '" + marker.string() + "'"}));
#endif
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(900));
  EXPECT_FALSE(fs::exists(marker));
  for (int i = 0; i < 100 && !fs::exists(marker); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(fs::exists(marker));
  EXPECT_FALSE(launcher.startDetached("no-such-program-here", {}));
  fs::remove_all(folder);
}

}  // namespace

namespace {

TEST(ProcessLauncher, RunsAndWaitsWithArgumentsAsGivenAndEndsAProgramThatRunsTooLong) {
  const fs::path folder = makeTemporaryFolder();
  platform::ProcessLauncher launcher;
  int calls = 0;
  const auto count = [&calls] { ++calls; };

#ifdef _WIN32
  // The folder and the extra environment apply. cmd.exe reads its command line itself, so the
  // words as given are checked in tests/win32 with a program that writes out what it got.
  const auto done = launcher.runAndWait(
      {"cmd.exe", {"/c", "if %STW_X%==1 cd>seen"}, folder, {"STW_X=1"}, 5}, count);
  EXPECT_EQ(done.end, platform::ProcessEnd::Exited);
  EXPECT_EQ(done.exitCode, 0);
  EXPECT_EQ(readFile(folder / "seen"), fs::canonical(folder).string() + "\r\n");

  EXPECT_EQ(launcher.runAndWait({"cmd.exe", {"/c", "exit 3"}, {}, {}, 5}, count).exitCode, 3);
  const platform::ProcessRequest runsTooLong{
      "cmd.exe", {"/c", "ping -n 30 127.0.0.1 >NUL"}, {}, {}, 0.3};
#else
  // Words reach the program as they are, never read by a shell; the folder and the extra
  // environment apply.
  const auto done = launcher.runAndWait(
      {"sh",
       {"-c", "[ \"$1\" = 'a b;$(x)' ] && [ \"$STW_X\" = 1 ] && pwd > seen", "sh", "a b;$(x)"},
       folder,
       {"STW_X=1"},
       5},
      count);
  EXPECT_EQ(done.end, platform::ProcessEnd::Exited);
  EXPECT_EQ(done.exitCode, 0);
  EXPECT_EQ(readFile(folder / "seen"), fs::canonical(folder).string() + "\n");

  EXPECT_EQ(launcher.runAndWait({"sh", {"-c", "exit 3"}, {}, {}, 5}, count).exitCode, 3);
  const platform::ProcessRequest runsTooLong{"sleep", {"30"}, {}, {}, 0.3};
#endif

  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(launcher.runAndWait({"no-such-program-here", {}, {}, {}, 5}, count).end,
            platform::ProcessEnd::NotStarted);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));

  calls = 0;
  const auto hung = launcher.runAndWait(runsTooLong, count);
  EXPECT_EQ(hung.end, platform::ProcessEnd::TimedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));
  EXPECT_GT(calls, 5);
  fs::remove_all(folder);
}

}  // namespace

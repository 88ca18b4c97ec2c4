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
  ASSERT_TRUE(launcher.startDetached("sh", {"-c", "sleep 1; echo ok > '" + marker.string() + "'"}));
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

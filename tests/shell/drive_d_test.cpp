// Which folder drive D: is: --drive, then STOCKTAKE_DRIVE_D (read as the program's UTF-8
// text), then the system's own drive where it has drive letters, else a folder in the home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/shell/environment.h"
#include "platform/shell/system_drives.h"
#include "platform/shell/utf8_path.h"
#include "run/platform_services.h"
#include "tests/app/run_fixture.h"

namespace {

void setVariable(const char* name, const std::optional<std::string>& value) {
#ifdef _WIN32
  ::_wputenv_s(platform::pathFromUtf8(name).c_str(),
               platform::pathFromUtf8(value.value_or("")).c_str());
#else
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
#endif
}

// Sets the variables a test names and puts the earlier values back afterwards.
class DriveDTest : public ::testing::Test {
 protected:
  ~DriveDTest() override {
    for (const auto& [name, value] : saved_) setVariable(name, value);
    fs::remove_all(temporary);
  }
  void set(const char* name, const std::optional<std::string>& value) {
    saved_.emplace_back(name, platform::environmentVariable(name));
    setVariable(name, value);
  }

  fs::path temporary = makeTemporaryFolder();
  workbench::PlatformServices services{platform::UserFolders(temporary, temporary)};

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(DriveDTest, TheCommandLineThenTheEnvironmentNameTheFolder) {
  const fs::path fromEnvironment = temporary / platform::pathFromUtf8("云泽店 D盘");
  const fs::path fromCommandLine = temporary / "given";
  fs::create_directories(fromEnvironment);
  set("STOCKTAKE_DRIVE_D", platform::utf8Of(fromEnvironment));

  workbench::mapDriveD(services, std::nullopt);
  EXPECT_EQ(services.drives.hostFolder('D'), fromEnvironment);
  // Messages keep the drive's own form, whatever folder stands for it.
  try {
    services.files.FileLen("d:/盘点/无.xls");
    ADD_FAILURE() << "a missing file has a length";
  } catch (const platform::Error& failure) {
    EXPECT_EQ(failure.description(), "文件未找到: D:\\盘点\\无.xls");
  }
  EXPECT_EQ(services.files.windowsPath(fromEnvironment / "a"), "D:\\a");

  workbench::mapDriveD(services, fromCommandLine);
  EXPECT_EQ(services.drives.hostFolder('D'), fs::absolute(fromCommandLine));
}

TEST_F(DriveDTest, WithoutAFolderDriveDIsTheSystemsOwnOrOneInTheHome) {
  set("STOCKTAKE_DRIVE_D", std::nullopt);
  set("HOME", platform::utf8Of(temporary));
  workbench::mapDriveD(services, std::nullopt);
  if (platform::systemHasDriveLetters()) {
    EXPECT_EQ(services.drives.hostFolder('D'), platform::systemDriveRoot('D').value_or(fs::path()));
    EXPECT_FALSE(fs::exists(temporary / "StocktakeDrive"));
  } else {
    EXPECT_EQ(services.drives.hostFolder('D'), temporary / "StocktakeDrive" / "D");
    EXPECT_TRUE(fs::is_directory(temporary / "StocktakeDrive" / "D"));
  }
}

}  // namespace

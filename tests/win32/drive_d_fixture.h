#pragma once
// Drive D: as a fresh folder of the test's own in the temporary folder, removed again through
// FileSystem, which takes trees deeper than MAX_PATH (std::filesystem cannot).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/shell/drive_map.h"
#include "platform/shell/file_system.h"
#include "platform/shell/utf8_path.h"

class DriveDFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ =
        std::filesystem::temp_directory_path() /
        platform::pathFromUtf8(std::string("盘点-") + test->test_suite_name() + "-" + test->name());
    drives_.map('D', root_);
    // Wine gives every run the same process id and so a failed run's folder the same name:
    // what it left goes first.
    if (files_.FolderExists("D:\\")) files_.DeleteFolder("D:\\", true);
    std::filesystem::create_directories(root_);
  }
  void TearDown() override { files_.DeleteFolder("D:\\", true); }

  std::filesystem::path root_;
  platform::DriveMap drives_;
  platform::FileSystem files_{drives_};
};

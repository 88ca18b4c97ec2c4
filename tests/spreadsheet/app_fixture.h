#pragma once
// An Application on a temporary drive D: for the object API's tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/error.h"
#include "platform/shell/drive_map.h"
#include "platform/spreadsheet/api/sheet_application.h"

namespace sheetapp::testing {

class AppTest : public ::testing::Test {
 protected:
  AppTest() {
    root_ = std::filesystem::temp_directory_path() /
            ("stw-engine-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root_);
    drives_.map('D', root_);
    app_ = std::make_unique<Application>(drives_);
  }
  ~AppTest() override {
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  Application& app() { return *app_; }
  std::filesystem::path host(const std::string& name) const { return root_ / name; }

  std::filesystem::path root_;
  platform::DriveMap drives_;
  std::unique_ptr<Application> app_;
};

// The number of the platform::Error that `f` throws, or 0.
template <typename F>
int errorNumberOf(F&& f) {
  try {
    f();
  } catch (const platform::Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace sheetapp::testing

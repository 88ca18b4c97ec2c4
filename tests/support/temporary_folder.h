#pragma once
// A fresh folder with a random name under the system's temporary folder, the same on Linux and
// on Windows (std::filesystem only). Test binaries run side by side, so names never repeat.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace stw_testing {

// Makes the folder; `prefix` starts its name ("stw-xlsx-" ...).
inline std::filesystem::path makeTemporaryFolder(std::string_view prefix) {
  // The clock and an address are mixed in: a random_device of some C runtimes repeats itself.
  std::random_device device;
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  std::mt19937_64 random(device() ^ static_cast<std::uint64_t>(now) ^
                         reinterpret_cast<std::uintptr_t>(&device));
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(random()));
    const auto folder = base / (std::string(prefix) + name);
    if (std::filesystem::create_directory(folder)) return folder;
  }
  throw std::runtime_error("cannot make a temporary folder in " + base.string());
}

// The folder of makeTemporaryFolder, removed with everything in it when this ends.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view prefix) : path_(makeTemporaryFolder(prefix)) {}
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace stw_testing

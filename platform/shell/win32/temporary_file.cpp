#include <random>

#include "platform/error.h"
#include "platform/shell/temporary_file.h"
#include "platform/shell/utf8_path.h"
#include "platform/shell/win32/wide_text.h"

namespace platform {
namespace {

constexpr int kNameTries = 100;

}  // namespace

// In the user's own temporary folder (%TEMP%, which other users cannot read), under a fresh
// name that CREATE_NEW refuses to share with an existing file.
TemporaryFile::TemporaryFile(std::string_view stem, std::string_view suffix) {
  static constexpr char kNameCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  const auto folder = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    std::string name(stem);
    name += '-';
    for (int i = 0; i < 6; ++i) name += kNameCharacters[random() % (sizeof kNameCharacters - 1)];
    name += suffix;
    const auto candidate = folder / pathFromUtf8(name);
    const HANDLE handle = ::CreateFileW(win32::longPathOf(candidate).c_str(), GENERIC_WRITE, 0,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      ::CloseHandle(handle);
      path_ = candidate;
      return;
    }
    if (::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  throw Error(error_number::kPathFileAccess,
              "无法创建临时文件: " + utf8Of(folder / pathFromUtf8(std::string(stem))));
}

}  // namespace platform

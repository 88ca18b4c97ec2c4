#pragma once
// An error as the program reports it to store staff: a number in the style of the
// scripting runtime (53 file not found, 70 file in use, 75 path/file access error,
// 76 path not found, 1004 refused spreadsheet operation, ...) and a Chinese description
// that names the file and the cause.

#include <stdexcept>
#include <string>

namespace platform {

namespace error_number {
inline constexpr int kInvalidArgument = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kDllLoad = 48;  // a library the program loads when needed is missing
inline constexpr int kBadFileNameOrNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kFileExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kPermissionDenied = 70;  // also: file in use by another program
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kPrinterError = 482;
inline constexpr int kApplicationDefined = 1004;  // a refused spreadsheet operation
}  // namespace error_number

class Error : public std::runtime_error {
 public:
  Error(int number, std::string description)
      : std::runtime_error(description), number_(number), description_(std::move(description)) {}
  int number() const noexcept { return number_; }
  const std::string& description() const noexcept { return description_; }

 private:
  int number_;
  std::string description_;
};

}  // namespace platform

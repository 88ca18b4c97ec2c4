#include <algorithm>
#include <random>
#include <string>

#include "platform/shell/utf8_path.h"
#include "platform/shell/win32/wide_text.h"
#include "platform/spreadsheet/formats/file_handle.h"

namespace spreadsheet {
namespace {

namespace fs = std::filesystem;
using platform::win32::longPathOf;

constexpr int kNameTries = 100;
// ReadFile and WriteFile take a DWORD count: large spans go in pieces of this size.
constexpr std::size_t kMaxPiece = std::size_t{1} << 30;

// A full disk and a missing file as the portable codes the callers test for; anything else
// as the Win32 error itself, whose Chinese text platform::systemErrorCause gives.
std::error_code errorOf(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_FILE_NOT_FOUND:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    default:
      return {static_cast<int>(error), std::system_category()};
  }
}
std::error_code lastError() {
  return errorOf(::GetLastError());
}

HANDLE handleOf(std::intptr_t native) {
  return reinterpret_cast<HANDLE>(native);
}
std::intptr_t nativeOf(HANDLE handle) {
  return reinterpret_cast<std::intptr_t>(handle);
}

OVERLAPPED at(std::uint64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

}  // namespace

FileHandle FileHandle::openExisting(const fs::path& path, Access access, std::error_code& error) {
  // Sharing reading, writing and deleting: a workbook the spreadsheet application holds open
  // (it shares reading only with writers that share it back) is still read. Backup semantics
  // let a folder open too, so the caller can say it is one.
  const HANDLE handle =
      ::CreateFileW(longPathOf(path).c_str(), access == Access::Read ? GENERIC_READ : GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) error = lastError();
  return FileHandle(nativeOf(handle));
}

FileHandle FileHandle::createBeside(const fs::path& target, fs::path& created,
                                    std::error_code& error) {
  static constexpr char kNameCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  const std::string stem = "." + platform::utf8Of(target.filename()) + ".~";
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    std::string name = stem;
    for (int i = 0; i < 6; ++i) name += kNameCharacters[random() % (sizeof kNameCharacters - 1)];
    const fs::path candidate = target.parent_path() / platform::pathFromUtf8(name);
    // Not shared while it is written: nothing else reads half a workbook.
    const HANDLE handle = ::CreateFileW(longPathOf(candidate).c_str(), GENERIC_READ | GENERIC_WRITE,
                                        0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      created = candidate;
      return FileHandle(nativeOf(handle));
    }
    if (::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  error = lastError();
  return FileHandle();
}

void FileHandle::close() noexcept {
  if (native_ != kClosed) ::CloseHandle(handleOf(native_));
  native_ = kClosed;
}

FileHandle::Status FileHandle::status(std::error_code& error) const {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handleOf(native_), &info)) {
    error = lastError();
    return {};
  }
  return {(std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
          (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
}

// Each call names its own offset (OVERLAPPED on a synchronous handle), so reads from several
// threads do not share a file position.
std::size_t FileHandle::readAt(std::uint64_t offset, std::span<std::uint8_t> out,
                               std::error_code& error) const {
  std::size_t done = 0;
  while (done < out.size()) {
    OVERLAPPED position = at(offset + done);
    const DWORD piece = static_cast<DWORD>(std::min(out.size() - done, kMaxPiece));
    DWORD n = 0;
    if (!::ReadFile(handleOf(native_), out.data() + done, piece, &n, &position)) {
      const DWORD failure = ::GetLastError();
      if (failure != ERROR_HANDLE_EOF) error = errorOf(failure);
      break;
    }
    if (n == 0) break;  // the file ends here
    done += n;
  }
  return done;
}

// Windows has no call that starts write-back of a range: the flush at the end takes it all.
void FileHandle::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                         std::error_code& error) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    OVERLAPPED position = at(offset + written);
    const DWORD piece = static_cast<DWORD>(std::min(bytes.size() - written, kMaxPiece));
    DWORD n = 0;
    if (!::WriteFile(handleOf(native_), bytes.data() + written, piece, &n, &position)) {
      error = lastError();
      return;
    }
    if (n == 0) {
      error = std::make_error_code(std::errc::io_error);
      return;
    }
    written += n;
  }
}

std::error_code FileHandle::flush() {
  if (!::FlushFileBuffers(handleOf(native_))) return lastError();
  return {};
}

// The rename is written through to disk before the call returns; an existing target is
// replaced in the same step, so a failure leaves it as it was.
std::error_code replaceFile(const fs::path& replacement, const fs::path& target) {
  if (!::MoveFileExW(longPathOf(replacement).c_str(), longPathOf(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return lastError();
  }
  return {};
}

}  // namespace spreadsheet

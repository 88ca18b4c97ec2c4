/*
 * Supplies minizip's 64-bit file callbacks over stdio, each given the ZipFileAccess as its opaque
 * pointer through functions(). Opening records whether the archive is being created, which later
 * decides whether a seek flushes first and how a failed close is worded. Each callback that fails
 * calls recordFailure, which keeps only the first failed call and its errno, so cause() can turn
 * minizip's bare Z_ERRNO into the failed call and the system's reason. forgetFailure clears that
 * record before the object is used for another call.
 */
#include "platform/shell/zip_file_access.h"

#include <minizip/unzip.h>

#include <cerrno>
#include <cstdio>

#include "platform/shell/system_error_text.h"
#include "platform/shell/zip_stdio.h"

namespace platform {
namespace {

ZipFileAccess& accessOf(voidpf opaque) {
  return *static_cast<ZipFileAccess*>(opaque);
}

voidpf ZCALLBACK openFile(voidpf opaque, const void* path, int mode) {
  ZipFileAccess& access = accessOf(opaque);
  // setWriting comes before the open, so a failed open is already worded as a failed create rather
  // than a failed open.
  access.setWriting((mode & ZLIB_FILEFUNC_MODE_CREATE) != 0);
  FILE* file = zip_stdio::open(path, access.writing());
  if (!file) access.recordFailure(access.writing() ? "无法创建文件" : "无法打开文件", errno);
  return file;
}

uLong ZCALLBACK readFile(voidpf opaque, voidpf stream, void* buffer, uLong size) {
  FILE* file = static_cast<FILE*>(stream);
  const std::size_t got = std::fread(buffer, 1, size, file);
  // A short read with no stream error is an early end of file; it is recorded with errno 0, so
  // cause() gives only the words, with no system cause.
  if (got < size) {
    if (std::ferror(file)) {
      accessOf(opaque).recordFailure("读取失败", errno);
    } else {
      accessOf(opaque).recordFailure("文件提前结束", 0);
    }
  }
  return static_cast<uLong>(got);
}

uLong ZCALLBACK writeFile(voidpf opaque, voidpf stream, const void* buffer, uLong size) {
  const std::size_t put = std::fwrite(buffer, 1, size, static_cast<FILE*>(stream));
  if (put < size) accessOf(opaque).recordFailure("写入失败", errno);
  return static_cast<uLong>(put);
}

ZPOS64_T ZCALLBACK tellFile(voidpf opaque, voidpf stream) {
  const std::int64_t at = zip_stdio::tell(static_cast<FILE*>(stream));
  if (at < 0) accessOf(opaque).recordFailure("文件定位失败", errno);
  return static_cast<ZPOS64_T>(at);
}

long ZCALLBACK seekFile(voidpf opaque, voidpf stream, ZPOS64_T offset, int origin) {
  ZipFileAccess& access = accessOf(opaque);
  FILE* file = static_cast<FILE*>(stream);
  // A seek writes out what is buffered: a full disk shows here as a failed write.
  if (access.writing() && std::fflush(file) != 0) {
    access.recordFailure("写入失败", errno);
    return -1;
  }
  // minizip's origins map onto stdio's; any value other than current or end is taken as from the
  // start.
  int whence = SEEK_SET;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) whence = SEEK_CUR;
  if (origin == ZLIB_FILEFUNC_SEEK_END) whence = SEEK_END;
  if (zip_stdio::seek(file, static_cast<std::int64_t>(offset), whence) != 0) {
    access.recordFailure("文件定位失败", errno);
    return -1;
  }
  return 0;
}

int ZCALLBACK closeFile(voidpf opaque, voidpf stream) {
  ZipFileAccess& access = accessOf(opaque);
  // fclose also writes out what is still buffered, so when writing, a full disk can first show
  // here and is worded as a failed write.
  if (std::fclose(static_cast<FILE*>(stream)) == 0) return 0;
  access.recordFailure(access.writing() ? "写入失败" : "读取失败", errno);
  return -1;
}

int ZCALLBACK fileError(voidpf, voidpf stream) {
  return std::ferror(static_cast<FILE*>(stream));
}

}  // namespace

ZipFileAccess::ZipFileAccess() {
  // The last member, this, is the opaque pointer every callback receives, so the object must stay
  // at its address while minizip holds functions(); copying is deleted, and no move is declared.
  functions_ = {openFile, readFile, writeFile, tellFile, seekFile, closeFile, fileError, this};
}

void ZipFileAccess::recordFailure(const char* what, int errnoValue) {
  if (failedCall_) return;  // what follows the first failure is its consequence
  failedCall_ = what;
  errno_ = errnoValue;
}

void ZipFileAccess::forgetFailure() {
  failedCall_ = nullptr;
  errno_ = 0;
}

std::string ZipFileAccess::cause(int code) const {
  switch (code) {
    case Z_ERRNO:
      if (!failedCall_) return "读写错误";
      // With errno 0, as for an early end of file, only the failed call's words are returned.
      return errno_ ? std::string(failedCall_) + "：" + systemErrorCause(errno_) : failedCall_;
    case Z_DATA_ERROR:
    case Z_BUF_ERROR:  // the compressed data ends before its stream does
      return "压缩数据损坏";
    case Z_MEM_ERROR:
      return "内存不足";
    case UNZ_BADZIPFILE:
      return "压缩文件结构不一致";
    case UNZ_CRCERROR:
      return "校验和不符";
    default:
      return "压缩库错误 " + std::to_string(code);
  }
}

}  // namespace platform

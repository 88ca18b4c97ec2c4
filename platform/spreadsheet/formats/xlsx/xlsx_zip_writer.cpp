#include "platform/spreadsheet/formats/xlsx/xlsx_zip_writer.h"

#include <minizip/zip.h>

#include <limits>

#include "platform/spreadsheet/formats/xlsx/zip_file_creation.h"

namespace spreadsheet::xlsx {
namespace {

// The "version made by" of the central directory: MS-DOS attributes, as minizip writes it by
// default.
constexpr uLong kMadeByDos = 0;
// General purpose flag bit 11: the part names are UTF-8.
constexpr uLong kUtf8NamesFlag = 1u << 11;
// Every part carries the same time, 1980-01-01 00:00 (the earliest the format holds), so that
// equal workbooks give equal files but for the document properties.
constexpr uLong kDosDate1980 = (1u << 21) | (1u << 16);
// zlib's window for raw deflate (the zip entry has no zlib header) and its default memory use.
constexpr int kRawDeflateWindowBits = -MAX_WBITS;
constexpr int kDefaultMemLevel = 8;
// Plain zip fields hold sizes and offsets under 4 GiB; a margin covers what deflate may add
// to incompressible data.
constexpr std::uint64_t kPlainZipLimit = std::numeric_limits<std::uint32_t>::max() / 16 * 15;

zipFile handle(void* zip) {
  return static_cast<zipFile>(zip);
}

}  // namespace

ZipPackageWriter::ZipPackageWriter(const std::filesystem::path& path, DeflateLevel level)
    : path_(path), level_(level) {
  zip_ = createZipFile(path);
  if (!zip_) throw ZipWriteError(ZipWriteError::Kind::CannotCreate, "cannot create the file");
}

ZipPackageWriter::~ZipPackageWriter() {
  if (!zip_) return;
  if (partOpen_) zipCloseFileInZip(handle(zip_));
  zipClose(handle(zip_), nullptr);
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

PartSize ZipPackageWriter::sizeFor(std::uint64_t bytes) {
  return bytes < kPlainZipLimit ? PartSize::Ordinary : PartSize::MayPassFourGiB;
}

void ZipPackageWriter::openPart(const char* name, PartSize size) {
  zip_fileinfo info{};
  info.dosDate = kDosDate1980;
  const int status = zipOpenNewFileInZip4_64(
      handle(zip_), name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
      static_cast<int>(level_), /*raw=*/0, kRawDeflateWindowBits, kDefaultMemLevel,
      Z_DEFAULT_STRATEGY, /*password=*/nullptr, /*crcForCrypting=*/0, kMadeByDos, kUtf8NamesFlag,
      size == PartSize::MayPassFourGiB ? 1 : 0);
  if (status != ZIP_OK) writeFailed();
  partOpen_ = true;
}

void ZipPackageWriter::write(std::string_view bytes) {
  constexpr std::size_t kMaxPiece = std::numeric_limits<unsigned>::max() / 2;
  while (!bytes.empty()) {
    const std::size_t piece = std::min(bytes.size(), kMaxPiece);
    if (zipWriteInFileInZip(handle(zip_), bytes.data(), static_cast<unsigned>(piece)) != ZIP_OK) {
      writeFailed();
    }
    bytes.remove_prefix(piece);
  }
}

void ZipPackageWriter::closePart() {
  partOpen_ = false;
  if (zipCloseFileInZip(handle(zip_)) != ZIP_OK) writeFailed();
}

void ZipPackageWriter::finish() {
  zipFile zip = handle(zip_);
  zip_ = nullptr;
  if (zipClose(zip, nullptr) != ZIP_OK) {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    writeFailed();
  }
}

void ZipPackageWriter::writeFailed() const {
  throw ZipWriteError(ZipWriteError::Kind::WriteFailed, "cannot write the file");
}

}  // namespace spreadsheet::xlsx

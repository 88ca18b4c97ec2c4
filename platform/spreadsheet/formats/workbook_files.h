#pragma once
// Opening and saving workbook files. Opening reads the file (bounded in size) and recognises
// the content whatever the extension says: a compound file (.xls), a zip package (.xlsx), an
// HTML table, SpreadsheetML 2003 or delimited text. Saving is atomic: the new file is written
// beside the target, flushed to disk and renamed over it, so a failed save leaves no partial
// file and leaves an existing target as it was.
//
// Every failure throws platform::Error with the application's number (53 file not found,
// 70 file in use, 75 path/file access error, 76 path not found, 1004 refused) and a Chinese
// description naming the file by `displayName` (its Windows form) and the cause.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet {

inline constexpr std::uintmax_t kMaxWorkbookFileBytes = 256ull * 1024 * 1024;

// The format a content sniff finds.
enum class ContentKind { Xls, Xlsx, SpreadsheetMl2003, HtmlTable, DelimitedText, Unknown };
ContentKind sniffContent(std::span<const std::uint8_t> bytes);

WorkbookModel readWorkbookBytes(std::span<const std::uint8_t> bytes,
                                const std::string& displayName);
WorkbookModel openWorkbookFile(const std::filesystem::path& hostPath,
                               const std::string& displayName);

void saveWorkbookFile(const WorkbookModel& book, FileFormat format,
                      const std::filesystem::path& hostPath, const std::string& displayName);

// .xls -> Xls, .xlsx -> Xlsx (any letter case); nullopt for other extensions.
std::optional<FileFormat> formatForExtension(const std::filesystem::path& path);

}  // namespace spreadsheet

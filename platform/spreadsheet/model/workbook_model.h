#pragma once
// A workbook: its worksheets, the shared style table and the format it was read from.

#include <memory>
#include <string>
#include <vector>

#include "platform/spreadsheet/model/sheet_model.h"
#include "platform/spreadsheet/types/style.h"

namespace spreadsheet {

// The application's FileFormat numbers.
enum class FileFormat : int { Xls = 56, Xlsx = 51 };

inline constexpr int kXlsMaxRows = 65536;
inline constexpr int kXlsMaxCols = 256;
inline constexpr int kXlsxMaxRows = 1048576;
inline constexpr int kXlsxMaxCols = 16384;

class WorkbookModel {
 public:
  explicit WorkbookModel(FileFormat format = FileFormat::Xlsx) : format_(format) {}
  WorkbookModel(WorkbookModel&&) = default;
  WorkbookModel& operator=(WorkbookModel&&) = default;

  FileFormat format() const { return format_; }
  // Changing the format changes the grid size of every sheet.
  void setFormat(FileFormat format);
  int maxRows() const { return format_ == FileFormat::Xls ? kXlsMaxRows : kXlsxMaxRows; }
  int maxCols() const { return format_ == FileFormat::Xls ? kXlsMaxCols : kXlsxMaxCols; }

  StyleTable& styles() { return styles_; }
  const StyleTable& styles() const { return styles_; }

  int sheetCount() const { return static_cast<int>(sheets_.size()); }
  // index from 0
  SheetModel& sheet(int index) { return *sheets_.at(index); }
  const SheetModel& sheet(int index) const { return *sheets_.at(index); }
  // Sheet names compare without regard to letter case, as in the application; nullptr when
  // missing.
  SheetModel* findSheet(const std::string& name);
  const SheetModel* findSheet(const std::string& name) const;
  SheetModel& addSheet(std::string name);

  int activeSheet() const { return activeSheet_; }
  void setActiveSheet(int index) { activeSheet_ = index; }

 private:
  FileFormat format_;
  StyleTable styles_;
  std::vector<std::unique_ptr<SheetModel>> sheets_;
  int activeSheet_ = 0;
};

}  // namespace spreadsheet

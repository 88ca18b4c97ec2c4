/*
 * Implements the workbook collection and the application object the steps drive. Workbooks owns
 * each workbook it opened or added, also after it is closed, and makes the newest one active;
 * Count counts only those still open. Application closes them all without saving on Quit or at its
 * end, and answers VLookup from a LookupIndex cached per sheet, row span and first column, rebuilt
 * once the sheet's revision has moved on.
 */
#include "platform/spreadsheet/api/sheet_application.h"

#include "platform/error.h"
#include "platform/spreadsheet/api/detail/access.h"
#include "platform/spreadsheet/formats/workbook_files.h"
#include "platform/spreadsheet/model/text_limit.h"
#include "platform/spreadsheet/types/cell_range.h"

namespace sheetapp {
namespace {

namespace en = platform::error_number;
using detail::Access;
using spreadsheet::CellValue;
using spreadsheet::ErrorCode;

[[noreturn]] void refuse(const std::string& what) {
  // Every refusal raises the application-defined error number with `what` as its description.
  throw platform::Error(en::kApplicationDefined, what);
}

// Lookup tables kept at once; older ones are dropped when more are in use.
constexpr std::size_t kMaxLookupTables = 32;

}  // namespace

// --- Workbooks -----------------------------------------------------------------------------

Workbook& Workbooks::adopt(std::unique_ptr<Workbook> book) {
  // Closed workbooks stay in books_, and each lives on the heap, so references handed out stay
  // valid until the application ends.
  books_.push_back(std::move(book));
  Workbook& added = *books_.back();
  Access::setActiveWorkbook(*app_, &added);
  return added;
}

Workbook& Workbooks::Open(const std::string& windowsPath, bool /*updateLinks*/, bool readOnly) {
  const auto hostPath = Access::drives(*app_).toHost(windowsPath);
  // The host path is turned back into its Windows form so every message names the file as the
  // drive map shows it.
  const std::string display = Access::drives(*app_).toWindows(hostPath);
  spreadsheet::WorkbookModel model = spreadsheet::openWorkbookFile(hostPath, display);
  if (model.sheetCount() == 0) {
    refuse("无法打开文件 " + display + "：工作簿中没有工作表");
  }
  // Texts longer than a cell holds are cut in the model before it is adopted; each cut cell gives
  // one notice naming the file, sheet and cell.
  for (const auto& cut : spreadsheet::cutOverlongTexts(model)) {
    Access::notify(*app_, "单元格文本超过 32767 个字符，已截断: " + display + " 工作表 " +
                              cut.sheet + " 单元格 " + spreadsheet::columnLetters(cut.col) +
                              std::to_string(cut.row));
  }
  return adopt(Access::workbook(*app_, std::move(model), display, readOnly));
}

Workbook& Workbooks::Add() {
  spreadsheet::WorkbookModel model(spreadsheet::FileFormat::Xlsx);
  model.addSheet("Sheet1");
  auto book = Access::workbook(*app_, std::move(model), "", false);
  // Untitled numbers count every Add and are never reused: the second new workbook gets 2 even if
  // the first was closed.
  Access::setUntitledNumber(*book, ++untitledCount_);
  return adopt(std::move(book));
}

int Workbooks::Count() const {
  int open = 0;
  for (const auto& book : books_) open += book->IsOpen() ? 1 : 0;
  return open;
}

void Workbooks::closeAll() {
  for (auto& book : books_) book->Close(false);
}

// --- Application ---------------------------------------------------------------------------

Application::Application(const platform::DriveMap& drives, spreadsheet::PrintService* printService)
    : drives_(&drives), printService_(printService), workbooks_(*this) {}

Application::~Application() {
  workbooks_.closeAll();
}

void Application::Calculation(XlCalculation mode) {
  // A value outside the three named modes is refused and the current mode is kept.
  if (mode != XlCalculation::xlCalculationManual && mode != XlCalculation::xlCalculationAutomatic &&
      mode != XlCalculation::xlCalculationSemiautomatic) {
    refuse("不能设置 Application 类的 Calculation 属性");
  }
  calculation_ = mode;
}

void Application::CutCopyMode(bool on) {
  if (!on) clipboard_.reset();
}

const LookupIndex& Application::lookupIndex(const Range& table) {
  const spreadsheet::SheetModel& sheet = Access::sheet(table);
  const auto& area = Access::area(table);
  // The last column is not part of the key, so two tables that differ only in their last column
  // share one index.
  const LookupKey key{&sheet, area.first.row, area.last.row, area.first.col};
  auto it = lookups_.find(key);
  // A cached index is reused only while the sheet's revision is the one it was built at; otherwise
  // it is rebuilt in the same slot below.
  if (it != lookups_.end() && it->second->revision() == sheet.revision()) return *it->second;
  // Only a new key clears the cache: with 32 tables held, a 33rd empties all of them, while
  // rebuilding a stale existing one never does.
  if (it == lookups_.end() && lookups_.size() >= kMaxLookupTables) lookups_.clear();
  auto& slot = lookups_[key];
  slot = std::make_unique<LookupIndex>(sheet, area);
  ++lookupIndexesBuilt_;
  return *slot;
}

CellValue Application::VLookup(const CellValue& key, const Range& table, int column,
                               bool rangeLookup) {
  // The checks run in this order: the exact-only refusal, an error key passed back unchanged, then
  // the column range; column 0 gives #VALUE! and column 4 of a three-column table gives #REF!,
  // both before any index is built.
  if (rangeLookup) refuse("只支持精确查找（VLookup 的第四个参数须为 False）");
  if (key.isError()) return key;
  if (column < 1) return CellValue::error(ErrorCode::Value);
  if (column > Access::area(table).colCount()) return CellValue::error(ErrorCode::Ref);
  const auto row = lookupIndex(table).findRow(key);
  if (!row) return CellValue::error(ErrorCode::NA);
  // `column` counts from 1 within the table: for a table starting at sheet column 5, column 2
  // reads sheet column 6.
  return Access::sheet(table).value(*row, Access::area(table).first.col + column - 1);
}

void Application::Quit() {
  // The workbooks stay in books_ once closed, so Count becomes 0; the clipboard and lookup cache
  // are emptied, and the instance is hidden.
  workbooks_.closeAll();
  clipboard_.reset();
  lookups_.clear();
  visible_ = false;
}

}  // namespace sheetapp

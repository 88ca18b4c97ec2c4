/*
 * Implements the workbook, its single window and its sheet collection on top of a WorkbookModel
 * held through a unique_ptr. Each access to the model goes through Workbook::model(), which raises
 * once Close has released it and also clears saved_, so any use after a save counts as a change.
 * SaveAs maps the Windows path through the application's drives, switches the model to the chosen
 * format and puts the old one back if writing fails. Close drops the sort states, the
 * application's lookups, the active-workbook link and a clipboard copied from this workbook, in
 * that order.
 */
#include "platform/spreadsheet/api/sheet_workbook.h"

#include "platform/error.h"
#include "platform/spreadsheet/api/detail/access.h"
#include "platform/spreadsheet/api/sheet_application.h"
#include "platform/spreadsheet/formats/workbook_files.h"

namespace sheetapp {
namespace {

namespace en = platform::error_number;
using detail::Access;

// SaveAs takes the application's FileFormat numbers as the model's formats.
static_assert(static_cast<int>(spreadsheet::FileFormat::Xls) == numberOf(XlFileFormat::xlExcel8));
// The cast in SaveAs turns an XlFileFormat number straight into a model format, so a change to
// either enum fails to compile here rather than saving in the wrong format.
static_assert(static_cast<int>(spreadsheet::FileFormat::Xlsx) ==
              numberOf(XlFileFormat::xlOpenXMLWorkbook));

// Raises the application-defined error with the given message.
[[noreturn]] void refuse(const std::string& what) {
  throw platform::Error(en::kApplicationDefined, what);
}

// The file name of a Windows path.
std::string fileName(const std::string& windowsPath) {
  // Either separator counts: "D:\\a\\b.xls" gives "b.xls", and a path with no separator is
  // returned whole.
  const auto slash = windowsPath.find_last_of("\\/");
  return slash == std::string::npos ? windowsPath : windowsPath.substr(slash + 1);
}

}  // namespace

// --- Window and Sheets ---------------------------------------------------------------------

void Window::DisplayGridlines(bool on) {
  auto& model = Access::model(*book_);
  model.sheet(model.activeSheet()).setDisplayGridlines(on);
}

bool Window::DisplayGridlines() const {
  auto& model = Access::model(*book_);
  return model.sheet(model.activeSheet()).displayGridlines();
}

int Sheets::Count() const {
  return Access::model(*book_).sheetCount();
}
Worksheet Sheets::operator()(int index) const {
  return book_->Sheets(index);
}
Worksheet Sheets::operator()(const std::string& name) const {
  return book_->Sheets(name);
}

Worksheet Sheets::Add() const {
  auto& model = Access::model(*book_);
  // Starts at count + 1 and skips taken names: with three sheets named Sheet1, Sheet2 and Sheet4,
  // n starts at 4, finds Sheet4 taken and adds "Sheet5".
  int n = model.sheetCount() + 1;
  while (model.findSheet("Sheet" + std::to_string(n))) ++n;
  return Access::worksheet(*book_, model.addSheet("Sheet" + std::to_string(n)));
}

// --- Workbook ------------------------------------------------------------------------------

Workbook::Workbook(Application& app, spreadsheet::WorkbookModel model, std::string windowsPath,
                   bool readOnly)
    : app_(&app),
      model_(std::make_unique<spreadsheet::WorkbookModel>(std::move(model))),
      windowsPath_(std::move(windowsPath)),
      readOnly_(readOnly) {}

Workbook::~Workbook() = default;

spreadsheet::WorkbookModel& Workbook::model() {
  // The closed check comes before saved_ is touched, so a closed workbook keeps its state.
  if (!model_) refuse("工作簿已关闭，不能再使用");
  // Cleared on every call, reads included, because callers get a mutable model and any of them may
  // change it.
  saved_ = false;
  return *model_;
}

std::string Workbook::Name() const {
  if (windowsPath_.empty()) return "工作簿" + std::to_string(untitledNumber_);
  return fileName(windowsPath_);
}

std::string Workbook::FullName() const {
  return windowsPath_.empty() ? Name() : windowsPath_;
}

Worksheet Workbook::Sheets(int index) {
  auto& m = model();
  // Script indices start at 1, the model's at 0.
  if (index < 1 || index > m.sheetCount()) {
    throw platform::Error(en::kSubscriptOutOfRange, "下标越界: 工作表 " + std::to_string(index));
  }
  return Access::worksheet(*this, m.sheet(index - 1));
}

Worksheet Workbook::Sheets(const std::string& name) {
  auto* sheet = model().findSheet(name);
  if (!sheet) throw platform::Error(en::kSubscriptOutOfRange, "下标越界: 找不到工作表 " + name);
  return Access::worksheet(*this, *sheet);
}

Worksheet Workbook::ActiveSheet() {
  auto& m = model();
  return Access::worksheet(*this, m.sheet(m.activeSheet()));
}

Window Workbook::Windows(int index) {
  // Called only so that a closed workbook raises before a window is handed out.
  model();
  if (index != 1)
    throw platform::Error(en::kSubscriptOutOfRange, "下标越界: 窗口 " + std::to_string(index));
  return Window(*this);
}

void Workbook::Activate() {
  model();
  Access::setActiveWorkbook(*app_, this);
}

void Workbook::SaveAs(const std::string& windowsPath, std::optional<XlFileFormat> fileFormat) {
  auto& m = model();
  spreadsheet::FileFormat format = m.format();
  if (fileFormat) {
    if (*fileFormat != XlFileFormat::xlExcel8 && *fileFormat != XlFileFormat::xlOpenXMLWorkbook) {
      refuse("不支持的文件格式: " + std::to_string(numberOf(*fileFormat)));
    }
    // Valid only because of the static_asserts above.
    format = static_cast<spreadsheet::FileFormat>(numberOf(*fileFormat));
  }
  const auto hostPath = Access::drives(*app_).toHost(windowsPath);
  // The host path is turned back into Windows form, so FullName shows the path as the drive
  // mapping resolves it.
  const std::string display = Access::drives(*app_).toWindows(hostPath);
  const spreadsheet::FileFormat previous = m.format();
  m.setFormat(format);
  // On a failed write the model's format is restored, so the workbook keeps saving in its previous
  // format.
  try {
    spreadsheet::saveWorkbookFile(m, format, hostPath, display);
  } catch (...) {
    m.setFormat(previous);
    throw;
  }
  // Set only after the file is written; the model() call above has already cleared saved_.
  windowsPath_ = display;
  readOnly_ = false;
  saved_ = true;
}

void Workbook::Save() {
  model();
  if (windowsPath_.empty()) refuse("工作簿尚未保存过，请使用 SaveAs: " + Name());
  if (readOnly_) refuse("文件为只读，不能保存: " + windowsPath_);
  // No format is passed, so the workbook is written again in its current format.
  SaveAs(windowsPath_);
}

void Workbook::Close(bool saveChanges) {
  // Closing an already closed workbook does nothing.
  if (!model_) return;
  // If Save throws, the model is not released and the workbook stays open.
  if (saveChanges && !saved_) Save();
  model_.reset();
  sortStates_.clear();
  Access::forgetLookups(*app_);
  if (app_->ActiveWorkbook() == this) Access::setActiveWorkbook(*app_, nullptr);
  auto& clip = Access::clipboard(*app_);
  // A clipboard copied from this workbook would refer to the released model, so it is emptied.
  if (clip && &Access::workbook(*clip) == this) clip.reset();
}

}  // namespace sheetapp

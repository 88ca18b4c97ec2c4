#pragma once
// A workbook shaped like the program's printed review sheets: a merged title row, a coloured
// header, banded item rows with marked negatives, fixed widths, footers with font codes,
// print titles; a second sheet with the rest of what the writer handles.

#include "platform/spreadsheet/model/workbook_model.h"
#include "tests/support/print_sheet_builder.h"

namespace spreadsheet::xls::testing {

inline constexpr int kItemRows = 40;  // rows 3 .. 42 of the review sheet
inline constexpr double kColumnWidths[12] = {5, 10, 12.3, 15, 22, 5, 8, 8, 8, 8, 12, 22};
inline constexpr Rgb kHeaderFill{255, 165, 0};
inline constexpr Rgb kTitleFill = testsupport::kTitleGrey;
inline constexpr Rgb kBandFill = testsupport::kBandBlue;
inline constexpr Rgb kNegativeFill{255, 255, 0};
inline constexpr Rgb kNoteColor{200, 30, 40};
inline constexpr Rgb kNoteBorderColor{10, 20, 30};
inline constexpr const char* kLeftFooter = "&\"宋体,常规\"复查人:";
inline constexpr const char* kCenterFooter = testsupport::kPageNumberFooter;
inline constexpr const char* kRightFooter = "&\"宋体,常规\"日期:2025-09-25";

// The item number of item row r (3-based rows) and its variance (column I).
std::string itemNumber(int row);
double variance(int row);

WorkbookModel makeReviewWorkbook();

}  // namespace spreadsheet::xls::testing

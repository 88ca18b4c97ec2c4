/*
 * Sets column widths and row heights from what cells show. autoFitColumns takes the widest line of
 * displayText in each column of the block, skipping empty, wrapped and merged cells, and scales it
 * by font. autoFitRows multiplies each cell's line count by its font's line height and keeps the
 * tallest per row, capped at 409.5.
 */
#include "platform/spreadsheet/semantics/autofit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/spreadsheet/model/row_height.h"
#include "platform/spreadsheet/semantics/display_columns.h"
#include "platform/spreadsheet/semantics/font_advances.h"
#include "platform/spreadsheet/semantics/text_lines.h"
#include "platform/spreadsheet/semantics/value_text.h"

namespace sheetapp {
namespace {

using spreadsheet::Cell;
using spreadsheet::Style;

constexpr double kMaxColumnWidth = 255;
constexpr double kMaxRowHeight = 409.5;
constexpr double kColumnPadding = 0.71;  // the application's gap around a cell's text

bool isMerged(const spreadsheet::SheetModel& sheet, int row, int col) {
  for (const auto& m : sheet.merges()) {
    if (m.contains(row, col)) return true;
  }
  return false;
}

// Width in character units of `columns` half-width cells in this font.
double textWidth(int columns, const spreadsheet::Font& font) {
  // A font twice the default size and bold makes 10 columns 10 × 2 × 1.1 = 22 units.
  const double scale = font.size / spreadsheet::kDefaultFontSize * (font.bold ? 1.1 : 1.0);
  return columns * scale;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // Running to i == size emits the last line even when it is empty: "a\r\nb\n" gives "a", "b" and
  // "".
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      std::string_view line = text.substr(start, i - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines.push_back(line);
      start = i + 1;
    }
  }
  return lines;
}

}  // namespace

std::string displayText(const spreadsheet::CellValue& value, const std::string& numberFormat) {
  // "General", "@" and formats that formatValue rejects with invalid_argument all fall back to
  // textOf.
  if (value.isNumber() && numberFormat != "General" && numberFormat != "@") {
    try {
      return formatValue(value, numberFormat);
    } catch (const std::invalid_argument&) {
      // Other number formats show the general form.
    }
  }
  return textOf(value);
}

void autoFitColumns(spreadsheet::WorkbookModel& book, spreadsheet::SheetModel& sheet,
                    const spreadsheet::CellRange& block) {
  const int first = block.first.col, last = block.last.col;
  std::vector<double> widest(last - first + 1, 0.0);
  sheet.forEachCell([&](int row, int col, const Cell& cell) {
    // forEachCell visits every cell of the sheet, so cells outside the block are filtered here.
    if (!block.contains(row, col) || cell.value.isEmpty()) return;
    const Style& style = book.styles().get(cell.style);
    if (style.wrapText || isMerged(sheet, row, col)) return;
    int columns = 0;
    const std::string text = displayText(cell.value, style.numberFormat);
    for (auto line : splitLines(text)) {
      columns = std::max(columns, displayColumns(line));
    }
    widest[col - first] = std::max(widest[col - first], textWidth(columns, style.font));
  });
  for (int col = first; col <= last; ++col) {
    const double width = widest[col - first];
    // A column where no cell counted keeps its current width.
    if (width <= 0) continue;
    const double fitted =
        std::min(kMaxColumnWidth, std::round((width + kColumnPadding) * 100) / 100);
    sheet.column(col).width = fitted;
  }
}

void autoFitRows(spreadsheet::WorkbookModel& book, spreadsheet::SheetModel& sheet, int first,
                 int last) {
  // One digit width, from the default style's font, measures every column.
  const int digitPixels = maxDigitWidthPixels(book.styles().defaultStyle().font);
  // Rows past the last used one are skipped, but never below first. With first 5, last 100 and
  // lastRow 20, rows 5..20 run; with lastRow 2, only row 5 runs.
  last = std::min(last, std::max(sheet.lastRow(), first));
  for (int row = first; row <= last; ++row) {
    double tallest = 0;
    sheet.forEachCellInRow(row, [&](int col, const Cell& cell) {
      if (cell.value.isEmpty() || isMerged(sheet, row, col)) return;
      const Style& style = book.styles().get(cell.style);
      // Without wrapping a cell shows one line, line breaks included; numbers never wrap.
      std::size_t lines = 1;
      if (style.wrapText && !cell.value.isNumber()) {
        const auto* info = sheet.findColumn(col);
        const double columnWidth =
            (info && info->width) ? *info->width : sheet.defaultColumnWidth();
        const std::string text = displayText(cell.value, style.numberFormat);
        lines = wrapText(text, style.font, cellTextWidth(columnWidth, digitPixels)).size();
      }
      tallest = std::max(tallest, lines * spreadsheet::fontLineHeight(style.font));
    });
    if (tallest > 0) {
      sheet.rowInfo(row).height = std::min(kMaxRowHeight, tallest);
    } else if (sheet.findRowInfo(row)) {
      sheet.rowInfo(row).height.reset();
    }
  }
}

}  // namespace sheetapp

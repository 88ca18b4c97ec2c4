#pragma once
// The page set-up that the program's print sheets share.

#include <string>

#include "platform/shell/clock.h"
#include "platform/spreadsheet/api/sheet_application.h"

namespace steps {

// Fills of the print sheets (Interior.Color: R + 256·G + 65536·B).
inline constexpr long kTitleGrey = 13421772;  // RGB 204, 204, 204: the title row
inline constexpr long kHeaderOrange = 42495;  // RGB 255, 165, 0: the header row
inline constexpr long kLightBlue = 15128749;  // RGB 173, 216, 230: odd item rows
inline constexpr long kYellow = 65535;        // RGB 255, 255, 0: marked cells

// Row 1 of a review sheet: `title` merged and holding the store name, the date and time of
// `now` ("yyyy-mm-dd hh:mm") and `ending`, centred both ways in bold 16 points on the title
// grey; the row 30 points high.
void 设置标题行(const sheetapp::Range& title, const std::string& storeName,
                const platform::LocalDateTime& now, const std::string& ending);

// Sets, in this order: rows 1 and 2 repeated on every page; footers with `signer` at the
// left ("复查人:", where the reviewer signs), "第 n 页共m页" in the middle and "日期:" with
// the date of `now` at the right; A4 portrait, one page wide and as many tall as needed;
// margins 0.2 inch left, right and top, 0.59 inch bottom, footer 0.4 inch; centred
// horizontally. The caller switches PrintCommunication off around it and sets its own
// print area, if any.
void 设置打印页面(sheetapp::Application& excel, sheetapp::Worksheet& sheet,
                  const std::string& signer, const platform::LocalDateTime& now);

}  // namespace steps

/*
 * Formats a review sheet's title row and sets up the printed page that these sheets share. The
 * title and the footer date both come from the same `now`. Neither function touches
 * PrintCommunication or the print area, so the caller brackets or follows the call for those.
 */
#include "steps/common/print_page.h"

namespace steps {

void 设置标题行(const sheetapp::Range& title, const std::string& storeName,
                const platform::LocalDateTime& now, const std::string& ending) {
  sheetapp::Range cells = title;
  cells.Merge();
  // The store name and time are joined by one space, but nothing separates the time from `ending`,
  // so `ending` must carry its own leading text.
  cells.Value(storeName + " " + platform::formatDateTime(now, "yyyy-mm-dd hh:mm") + ending);
  cells.HorizontalAlignment(sheetapp::XlHAlign::xlCenter);
  cells.VerticalAlignment(sheetapp::XlVAlign::xlCenter);
  cells.Font().Bold(true);
  cells.Font().Size(16);
  cells.Interior().Color(kTitleGrey);
  cells.EntireRow().RowHeight(30);
}

void 设置打印页面(sheetapp::Application& excel, sheetapp::Worksheet& sheet,
                  const std::string& signer, const platform::LocalDateTime& now) {
  auto page = sheet.PageSetup();
  page.PrintTitleRows("$1:$2");
  page.LeftFooter("&\"宋体,常规\"" + signer);
  // &P and &N are the spreadsheet's page-number and page-count codes. The &"font,style" codes
  // switch to 宋体 for the Chinese words and to Arial for the digits.
  page.CenterFooter(
      "&\"宋体,常规\"第&\"Arial,常规\" &P &\"宋体,常规\"页共&\"Arial,常规\"&N&\"宋体,常规\"页");
  page.RightFooter("&\"宋体,常规\"日期:" + platform::formatDateTime(now, "yyyy-mm-dd"));
  page.Orientation(sheetapp::XlPageOrientation::xlPortrait);
  page.FitToPagesWide(1);
  page.FitToPagesTall(false);
  page.LeftMargin(excel.InchesToPoints(0.2));
  page.RightMargin(excel.InchesToPoints(0.2));
  page.TopMargin(excel.InchesToPoints(0.2));
  page.BottomMargin(excel.InchesToPoints(0.59));
  page.FooterMargin(excel.InchesToPoints(0.4));
  page.CenterHorizontally(true);
  page.PaperSize(sheetapp::XlPaperSize::xlPaperA4);
}

}  // namespace steps

/*
 * Applies the same page set-up as the print_page overload, also sets the print area, and switches
 * PrintCommunication off and on itself. The spreadsheet then takes the whole batch of PageSetup
 * writes together when it is switched back on.
 */
#include "steps/common/print_page_setup.h"

namespace steps {

void 设置打印页面(const sheetapp::Worksheet& sheet, sheetapp::Application& excel,
                  const std::string& nameField, const std::string& printArea,
                  const platform::LocalDateTime& now) {
  // Nothing below catches. If a setter throws, PrintCommunication is still off when the exception
  // reaches the caller.
  excel.PrintCommunication(false);
  auto page = sheet.PageSetup();
  page.PrintTitleRows("$1:$2");
  page.LeftFooter("&\"宋体,常规\"" + nameField);
  page.CenterFooter(
      "&\"宋体,常规\"第&\"Arial,常规\" &P &\"宋体,常规\"页共&\"Arial,常规\"&N&\"宋体,常规\"页");
  page.RightFooter("&\"宋体,常规\"日期:" + platform::formatDateTime(now, "yyyy-mm-dd"));
  page.Orientation(sheetapp::xlPortrait);
  page.PaperSize(sheetapp::xlPaperA4);
  page.FitToPagesWide(1);
  page.FitToPagesTall(false);
  page.LeftMargin(excel.InchesToPoints(0.2));
  page.RightMargin(excel.InchesToPoints(0.2));
  page.TopMargin(excel.InchesToPoints(0.2));
  page.BottomMargin(excel.InchesToPoints(0.59));
  page.FooterMargin(excel.InchesToPoints(0.4));
  page.CenterHorizontally(true);
  page.PrintArea(printArea);
  excel.PrintCommunication(true);
}

}  // namespace steps

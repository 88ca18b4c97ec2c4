#pragma once
// A worksheet's page set-up records (SETUP, WSBOOL, the margins, HCENTER and VCENTER, HEADER
// and FOOTER, PRINTGRIDLINES, HORIZONTALPAGEBREAKS), gathered as they come and put into the
// sheet's page set-up once the sheet is read: whether SETUP's scale or its fit-to-pages
// counts is known only from WSBOOL, which may come before or after it.
//
// A page set-up record that is too short or holds a number no page can have is left out
// and the default stands: the sheet's cells are still read, and print as they can.

#include <optional>
#include <string>
#include <vector>

#include "platform/spreadsheet/formats/xls/biff_reader_records.h"
#include "platform/spreadsheet/formats/xls/biff_reader_strings.h"
#include "platform/spreadsheet/types/page_setup.h"

namespace spreadsheet::xls::reading {

class PageSetupRecords {
 public:
  PageSetupRecords(bool biff8, const CodepageDecoder& decoder) : biff8_(biff8), decoder_(decoder) {}

  // Takes `record` when it is one of the page set-up's; false for any other record.
  bool take(const Record& record);
  // The page set-up as the records give it, defaults where a record is missing.
  PageSetup result() const;

 private:
  void readSetup(const Record& record);
  void readMargin(const Record& record, std::optional<double>& margin);
  void readHeaderFooter(const Record& record, std::optional<std::string>& text);
  void readRowBreaks(const Record& record);

  bool biff8_;
  const CodepageDecoder& decoder_;
  PageSetup setup_ = defaultSetup();
  bool fitToPage_ = false;
  int scale_ = 100;
  std::optional<double> left_, right_, top_, bottom_;
  std::optional<std::string> header_, footer_;
  std::vector<Bytes> segments_;

  static PageSetup defaultSetup();
};

}  // namespace spreadsheet::xls::reading

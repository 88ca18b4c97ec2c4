#pragma once
// One worksheet (xl/worksheets/sheetN.xml), its elements in the order the format requires.
// The cells are written straight from the sheet, row by row, into the part's stream.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/spreadsheet/model/sheet_model.h"

namespace spreadsheet::xlsx {

class SharedStrings;
class StylesPart;
class XmlStream;

class SheetPart {
 public:
  // Checks everything the file cannot hold before anything is written; throws
  // XlsxWriteRefused.
  SheetPart(const SheetModel& sheet, bool selected);

  // An upper bound of the part's size.
  std::uint64_t sizeBound() const;
  void write(XmlStream& xml, StylesPart& styles, SharedStrings& strings) const;

 private:
  struct ColumnEntry {
    int first, last;
    double width;
    StyleId style;
    bool hidden;
  };

  void checkGrid() const;
  void scanCells();
  void planColumns();
  void planHeaderFooter();

  void writeSheetProperties(XmlStream& xml) const;
  void writeDimension(XmlStream& xml) const;
  void writeSheetViews(XmlStream& xml) const;
  void writeSheetFormat(XmlStream& xml) const;
  void writeColumns(XmlStream& xml, StylesPart& styles) const;
  void writeSheetData(XmlStream& xml, StylesPart& styles, SharedStrings& strings) const;
  void writeMergeCells(XmlStream& xml) const;
  void writePrintOptions(XmlStream& xml) const;
  void writePageMargins(XmlStream& xml) const;
  void writePageSetup(XmlStream& xml) const;
  void writeHeaderFooter(XmlStream& xml) const;
  void writeRowBreaks(XmlStream& xml) const;

  const SheetModel& sheet_;
  bool selected_;
  // The cells written (rows with a format count as rows); 0 when there are none.
  int firstRow_ = 0, lastRow_ = 0, firstCol_ = 0, lastCol_ = 0;
  std::uint64_t cellCount_ = 0;
  std::vector<ColumnEntry> columns_;
  std::string header_, footer_;  // as stored
};

}  // namespace spreadsheet::xlsx

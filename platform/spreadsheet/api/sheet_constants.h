#pragma once
// The option values step code passes to the object API, one enum per option family under the
// application's own type and value names, so a call reads as the application's does with the
// family in front: End(XlDirection::xlUp), HorizontalAlignment(XlHAlign::xlCenter),
// SaveAs(path, XlFileFormat::xlExcel8). The family keeps apart the names the application
// gives to more than one family (xlCenter aligns both ways, xlNone is a line style) and the
// compiler refuses a value of the wrong family. Each enumerator keeps the application's number,
// which the files (paper size, file format) and the error texts carry.

#include <type_traits>

namespace sheetapp {

// Range.End: the direction of Ctrl+arrow.
enum class XlDirection { xlUp = -4162, xlDown = -4121, xlToLeft = -4159, xlToRight = -4161 };

// Range.HorizontalAlignment.
enum class XlHAlign {
  xlGeneral = 1,
  xlLeft = -4131,
  xlCenter = -4108,
  xlRight = -4152,
  xlFill = 5,
  xlJustify = -4130,
  xlCenterAcrossSelection = 7,
};

// Range.VerticalAlignment.
enum class XlVAlign { xlTop = -4160, xlCenter = -4108, xlBottom = -4107, xlJustify = -4130 };

// Range.PasteSpecial: what comes over from the clipboard.
enum class XlPasteType { xlPasteAll = -4104, xlPasteFormats = -4122, xlPasteValues = -4163 };

// Borders.LineStyle.
enum class XlLineStyle {
  xlNone = -4142,
  xlContinuous = 1,
  xlDash = -4115,
  xlDot = -4118,
  xlDouble = -4119
};

// Borders.Weight.
enum class XlBorderWeight { xlHairline = 1, xlThin = 2, xlMedium = -4138, xlThick = 4 };

// Sort order of a key.
enum class XlSortOrder { xlAscending = 1, xlDescending = 2 };

// Whether a sort range has a header row.
enum class XlYesNoGuess { xlGuess = 0, xlYes = 1, xlNo = 2 };

// Sort.Orientation: rows sorted top to bottom, or columns left to right.
enum class XlSortOrientation { xlTopToBottom = 1, xlLeftToRight = 2 };

// Sort.SortMethod: how Chinese texts are ordered.
enum class XlSortMethod { xlPinYin = 1, xlStroke = 2 };

// SortFields.Add: what a key compares.
enum class XlSortOn { xlSortOnValues = 0 };

// PageSetup.Orientation.
enum class XlPageOrientation { xlPortrait = 1, xlLandscape = 2 };

// PageSetup.PaperSize: the paper numbers files store; a file may hold any other number of
// its printer's list, which PaperSize accepts from 1 to 255.
enum class XlPaperSize {
  xlPaperLetter = 1,
  xlPaperLegal = 5,
  xlPaperA3 = 8,
  xlPaperA4 = 9,
  xlPaperA5 = 11,
  xlPaperB4 = 12,
  xlPaperB5 = 13,
};

// Application.Calculation.
enum class XlCalculation {
  xlCalculationAutomatic = -4105,
  xlCalculationManual = -4135,
  xlCalculationSemiautomatic = 2,
};

// Workbook.SaveAs: the file format to convert to.
enum class XlFileFormat { xlOpenXMLWorkbook = 51, xlExcel8 = 56 };

// The application's number of an option value, for error texts and files.
template <typename Option>
requires std::is_enum_v<Option>
constexpr int numberOf(Option value) {
  return static_cast<int>(value);
}

}  // namespace sheetapp

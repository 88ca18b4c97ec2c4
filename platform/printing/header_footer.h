#pragma once
// Header and footer sections with the application's codes, expanded for one page:
//   &P page number, &N number of pages, &D date, &T time, &A sheet name, &F file name,
//   &&  an ampersand, &"font,style" font switch (style 常规/加粗/倾斜/加粗 倾斜 or Regular,
//   Bold, Italic, Bold Italic; "-" keeps the font), &nn font size in points, &B &I &U &S
//   toggle bold, italic, underline, strikeout. Other codes (&K colour, &G picture, &X, &Y,
//   &E, &Z, &L &C &R) are dropped.

#include <QDateTime>
#include <QString>
#include <string_view>
#include <vector>

namespace printing {

struct HeaderFooterRun {
  QString text;
  QString fontName;  // empty: the default font
  double size = 0;   // points; 0: the default size
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
};

struct HeaderFooterContext {
  int page = 1;
  int pages = 1;
  QDateTime now;
  QString sheetName;
  QString fileName;
};

// Runs of equal formatting, in order; adjacent text of one font is joined.
std::vector<HeaderFooterRun> expandHeaderFooter(std::string_view section,
                                                const HeaderFooterContext& context);

// The plain text of the runs.
QString plainText(const std::vector<HeaderFooterRun>& runs);

}  // namespace printing

#pragma once
// Fonts named in workbooks ("宋体", "Arial", "Courier New") mapped to installed faces.
// Chinese text must come from a Simplified Chinese face: fontconfig, asked for 宋体 or for a
// Latin font with Chinese text, falls back to a Japanese face, so the families are named
// explicitly, with the Simplified Chinese face as the fallback for every Latin font.

#include <QFont>
#include <QStringList>

#include "platform/spreadsheet/types/style.h"

class QPaintDevice;

namespace printing {

// The Simplified Chinese faces every Chinese text is drawn with.
QStringList chineseFamilies();

// Installed families to try, best first, for a font name of a workbook.
QStringList substituteFamilies(const QString& workbookFontName);

// The Qt font for a workbook font, sized so that on a painter whose logical unit is one
// point of the paper it is `font.size` points tall on `device` (any resolution).
QFont paperFont(const spreadsheet::Font& font, const QPaintDevice& device);

// The same for a Qt font given in points (the text printer's font).
QFont paperFont(const QFont& font, const QPaintDevice& device);

}  // namespace printing

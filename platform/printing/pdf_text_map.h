#pragma once
// The text layer of the PDFs we write: what a reader finds when it searches or copies text.
//
// Qt's PDF writer gives each embedded font a ToUnicode map built by asking the font, for every
// code point from U+0000 upwards, which glyph it draws, and keeping the first code point found
// for each glyph. The CJK faces draw a radical and its ideograph with one glyph (⽣ U+2F63 and
// 生, ⻚ U+2EDA and 页), and the radicals come first, so the map names radicals where
// ideographs were drawn. Our texts hold ideographs, never radicals: the map is mended after the
// file is written so that such a glyph reads as the ideograph the same face draws with it.

#include <QString>

namespace printing {

// Rewrites the ToUnicode maps of the file's CJK fonts in place; returns how many entries
// changed. A file that is not laid out as Qt writes it is left alone (0). Throws nothing.
int repairPdfTextMap(const QString& pdfPath);

}  // namespace printing

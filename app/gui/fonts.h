#pragma once
// Font families the program names ("宋体", "Courier New") map to installed faces that show
// Simplified Chinese; fontconfig alone would pick a Japanese face for them.

namespace gui {

// Call once after the QApplication exists.
void installFontSubstitutions();

}  // namespace gui

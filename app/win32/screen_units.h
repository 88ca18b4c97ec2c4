#pragma once
// Twips to pixels at a window's DPI, and the fonts of the native window at that DPI.

#include <windows.h>

#include <string>

namespace win32ui {

// The DPI of the monitor the window is on (per-monitor aware); the system's before Windows 10.
int dpiOf(HWND window);

int twipsToPixels(int twips, int dpi);
RECT twipsRect(int left, int top, int width, int height, int dpi);

// A font the holder deletes.
class Font {
 public:
  Font() = default;
  explicit Font(HFONT font) : font_(font) {}
  Font(Font&& other) noexcept : font_(other.font_) { other.font_ = nullptr; }
  Font& operator=(Font&& other) noexcept;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();
  HFONT get() const { return font_; }

 private:
  HFONT font_ = nullptr;
};

// The desktop's own font for dialogs and controls (its face from the system), `points` tall.
Font systemUiFont(int points, int dpi);
// A font by face name, `points` tall.
Font namedFont(const std::wstring& face, int points, int dpi);

// Gives every child of `parent` the font.
void setFontOfChildren(HWND parent, HFONT font);

}  // namespace win32ui

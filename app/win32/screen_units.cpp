/*
 * Converts twips to pixels at a window's DPI and builds fonts at that DPI; dpiOf feeds both the
 * conversions and systemUiFont. Font owns its HFONT, so a holder that is replaced or destroyed
 * deletes the font it held.
 */
#include "app/win32/screen_units.h"

namespace win32ui {

namespace {

// GetDpiForWindow is there from Windows 10 (1607); Windows 7 has one DPI for the system.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

GetDpiForWindowFunction getDpiForWindow() {
  // The lookup runs once and the static keeps its result, which is null where user32 lacks the
  // function.
  static const auto function = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  return function;
}

}  // namespace

int dpiOf(HWND window) {
  if (const auto function = getDpiForWindow(); function != nullptr && window != nullptr) {
    // A zero answer, as for a window handle that is no longer valid, falls back to the screen's
    // DPI.
    if (const UINT dpi = function(window); dpi != 0) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int twipsToPixels(int twips, int dpi) {
  // 1440 twips make an inch, and MulDiv rounds: 1440 twips at 144 DPI give 144 pixels, and 100
  // twips at 96 DPI give 7.
  return MulDiv(twips, dpi, 1440);
}

RECT twipsRect(int left, int top, int width, int height, int dpi) {
  const int x = twipsToPixels(left, dpi), y = twipsToPixels(top, dpi);
  // Origin and size are converted separately, so a width rounds the same wherever the control
  // stands.
  return {x, y, x + twipsToPixels(width, dpi), y + twipsToPixels(height, dpi)};
}

Font& Font::operator=(Font&& other) noexcept {
  if (this != &other) {
    if (font_ != nullptr) DeleteObject(font_);
    font_ = other.font_;
    other.font_ = nullptr;
  }
  return *this;
}

Font::~Font() {
  if (font_ != nullptr) DeleteObject(font_);
}

Font systemUiFont(int points, int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  std::wstring face = L"MS Shell Dlg 2";
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    face = metrics.lfMessageFont.lfFaceName;
  }
  return namedFont(face, points, dpi);
}

Font namedFont(const std::wstring& face, int points, int dpi) {
  LOGFONTW font{};
  // A negative height asks for the character height in pixels: 9 points at 96 DPI give -12.
  font.lfHeight = -MulDiv(points, dpi, 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
  return Font(CreateFontIndirectW(&font));
}

void setFontOfChildren(HWND parent, HFONT font) {
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM font) -> BOOL {
        SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(font));
}

}  // namespace win32ui

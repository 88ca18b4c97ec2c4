#include "app/win32/log_list_view.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/shell/win32/wide_text.h"

namespace win32ui {

namespace {

// Room either side of a line's text, as the list view leaves it.
constexpr int kTextPadding = 12;

}  // namespace

LogListView::LogListView(HWND parent, int id)
    : list_(CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
                                LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                            0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr)) {
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_WIDTH;
  column.fmt = LVCFMT_LEFT;
  column.cx = 100;
  ListView_InsertColumn(list_, 0, &column);
}

void LogListView::append(const std::string& utf8Line) {
  lines_.push_back(platform::win32::wideOf(utf8Line));
  if (const int width = widthOf(lines_.back()); width > widestLine_) {
    widestLine_ = width;
    widthChanged_ = true;
  }
}

void LogListView::show() {
  if (shown_ == lines_.size() && !widthChanged_) return;
  // Only the new rows are painted; the rows shown stay where they are until the scroll below.
  ListView_SetItemCountEx(list_, lines_.size(), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  shown_ = lines_.size();
  if (widthChanged_) fitColumn();
  widthChanged_ = false;
  if (shown_ == 0) return;
  const int newest = static_cast<int>(shown_) - 1;
  ListView_SetItemState(list_, newest, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(list_, newest, FALSE);
}

void LogListView::clear() {
  lines_.clear();
  widestLine_ = 0;
  shown_ = 0;
  widthChanged_ = false;
  ListView_SetItemCountEx(list_, 0, 0);
  fitColumn();
}

bool LogListView::onNotify(const NMHDR& header) {
  if (header.hwndFrom != list_ || header.code != LVN_GETDISPINFOW) return false;
  auto& item = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(header)).item;
  if ((item.mask & LVIF_TEXT) != 0 && item.iItem >= 0 &&
      static_cast<std::size_t>(item.iItem) < lines_.size()) {
    // The list copies no more than the buffer it offers: the line itself is handed over, so a
    // long line is drawn whole.
    item.pszText = lines_[static_cast<std::size_t>(item.iItem)].data();
  }
  return true;
}

void LogListView::fitColumn() {
  RECT client{};
  GetClientRect(list_, &client);
  ListView_SetColumnWidth(list_, 0, std::max<int>(client.right - client.left, widestLine_));
}

int LogListView::widthOf(const std::wstring& line) const {
  HDC dc = GetDC(list_);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list_, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(list_, dc);
  return size.cx + kTextPadding;
}

}  // namespace win32ui

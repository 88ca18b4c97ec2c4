#pragma once
// The run log's list: a virtual list view (LVS_OWNERDATA) that keeps its lines itself and
// hands the control only the ones it draws. A stocktake day writes tens of thousands of
// entries, each selecting the newest. A line is kept at once; the control learns of the new
// lines, selects the newest and scrolls to it when the window next shows them (show()), so an
// entry costs the same whatever the list holds and however often the control is told (each
// telling costs tens of milliseconds under Wine). A line wider than the list scrolls sideways.

#include <windows.h>

#include <string>
#include <vector>

namespace win32ui {

class LogListView {
 public:
  // Creates the list as a child of `parent` with the control number `id`.
  LogListView(HWND parent, int id);
  LogListView(const LogListView&) = delete;
  LogListView& operator=(const LogListView&) = delete;

  HWND handle() const { return list_; }
  // Adds a line at the end; show() selects it and scrolls to it.
  void append(const std::string& utf8Line);
  void clear();
  // Brings the control up to date with the lines: the newest selected and scrolled to.
  void show();
  std::size_t count() const { return lines_.size(); }

  // The parent's WM_NOTIFY from the list: the text of a row it draws. True when handled.
  bool onNotify(const NMHDR& header);
  // After a move, a resize or a new font: the column spans the list or its widest line.
  void fitColumn();

 private:
  int widthOf(const std::wstring& line) const;

  HWND list_;
  std::vector<std::wstring> lines_;
  int widestLine_ = 0;     // in pixels
  std::size_t shown_ = 0;  // the lines the control knows of
  bool widthChanged_ = false;
};

}  // namespace win32ui

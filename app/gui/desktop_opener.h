#pragma once
// The desktop's opener (xdg-open): a web address in the browser, a folder in the file
// manager, a file in the program the desktop has for it.

#include <QUrl>

namespace gui {

// Opens `url` and says whether the desktop took it. False when no opener is installed or
// the opener reports that it found no program for the address; the caller then tells the
// user where to go by hand.
bool openWithDesktop(const QUrl& url);

}  // namespace gui

#pragma once
// The program's window icon: a clipboard with a tick, drawn at start-up.

#include <QIcon>

namespace gui {

QIcon programIcon();

}  // namespace gui

#pragma once
// Qt's own texts (message-box buttons, the context menus of text fields, the print dialogs)
// in Simplified Chinese, as on a Chinese desktop.

class QTranslator;

namespace gui {

// Loads Qt's Chinese translations and installs them in the application; call once after the
// QApplication exists. Returns the installed translator (owned by the application), or
// nullptr when the translations are not installed, in which case Qt's texts stay English.
QTranslator* installQtTranslations();

}  // namespace gui

#pragma once
// The instructions window: the built-in user manual, shown modally, printable.

#include <QDialog>
#include <QFont>
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>
#include <string>

#include "run/user_interface.h"

class QPushButton;

namespace gui {

// A read-only text box that puts the caret at the start, with nothing selected, whenever it
// gains the focus.
class 说明文本框 : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

class 使用说明 : public QDialog {
 public:
  // Prints text lines in a font under a job name; throws on any printer failure.
  using TextPrinter =
      std::function<void(const QStringList& lines, const QFont& font, const QString& jobName)>;

  // Boxes go through `ui`; `printer` defaults to the program's printer layer.
  使用说明(workbench::UserInterface& ui, const std::string& webHost, QWidget* parent = nullptr,
           TextPrinter printer = {});

  QPlainTextEdit* txt说明() const { return text_; }
  QPushButton* cmd打印() const { return print_; }
  QPushButton* cmd关闭() const { return close_; }

  // What the print button, Alt+P and Ctrl+P do.
  void 打印说明();

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void 设置界面布局();
  void 加载说明内容(const std::string& webHost);
  void 居中显示窗口();
  void fitOuterSize();

  workbench::UserInterface& ui_;
  TextPrinter printer_;
  说明文本框* text_;
  QPushButton* print_;
  QPushButton* close_;
};

}  // namespace gui

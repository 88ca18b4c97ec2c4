#include "app/gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QUrl>
#include <string>
#include <string_view>

#include "app/gui/eliding_label.h"
#include "app/gui/instructions_window.h"
#include "app/gui/log_list.h"
#include "app/gui/program_icon.h"
#include "app/gui/twips.h"
#include "app/gui/wrapping_button.h"
#include "app/layout/window_layout.h"
#include "app/window_actions.h"
#include "run/app_config.h"
#include "workspace/preset_stores.h"

namespace gui {

namespace {

using app::Control;
using app::ControlKind;
using app::Growth;

QStyle* frameStyle() {
  static QStyle* style = [] {
    QStyle* classic = QStyleFactory::create("Windows");
    classic->setParent(QCoreApplication::instance());
    return classic;
  }();
  return style;
}

QWidget* newControl(ControlKind kind, const QString& caption, QWidget* container) {
  switch (kind) {
    case ControlKind::Label:
      return new QLabel(caption, container);
    case ControlKind::StatusLine:
      return new ElidingLabel(caption, container);
    case ControlKind::EditionNote: {
      auto* label = new QLabel(caption, container);
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return label;
    }
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(container);
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setEditText(caption);
      return combo;
    }
    case ControlKind::TextBox: {
      auto* box = new QLineEdit(caption, container);
      box->setAutoFillBackground(true);
      return box;
    }
    case ControlKind::Frame: {
      // The classic style draws a frame's caption on its top border line, as the frames of
      // a system dialog do; the controls inside keep the window's style.
      auto* frame = new QGroupBox(caption, container);
      frame->setStyle(frameStyle());
      return frame;
    }
    case ControlKind::Button:
      return new WrappingButton(caption, container);
    case ControlKind::ListBox:
      return new LogList(container);
  }
  return nullptr;
}

// The part of a wrapped label's caption before the run of spaces that ends its first line.
QString firstOwnLine(const QString& caption) {
  const qsizetype spaces = caption.indexOf(QStringLiteral("  "));
  return spaces > 0 ? caption.left(spaces) : QString();
}

// Places a control by twips. Text boxes and combo boxes keep at least the height their
// font needs, and labels grow to show every line of their caption (the CJK faces here are
// taller than the system font the sizes were made for); the top-left corner stays. A
// wrapped label whose caption ends its first line with a run of spaces also widens, within
// its container, until that line fits: in a face with narrow spaces the line would
// otherwise break a character early and the spaces no longer push the rest onto the next.
void place(QWidget* widget, const Control& control, double dpi) {
  QRect rect = twipsRect(control.left, control.top, control.width, control.height, dpi);
  if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->wordWrap()) {
    const QString first = firstOwnLine(label->text());
    if (!first.isEmpty()) {
      const QMargins margins = label->contentsMargins();
      const int needed = label->fontMetrics().horizontalAdvance(first) + margins.left() +
                         margins.right() + 2 * label->margin();
      const int room = label->parentWidget()->contentsRect().right() - rect.left();
      rect.setWidth(std::max(rect.width(), std::min(needed, room)));
    }
    rect.setHeight(std::max(rect.height(), label->heightForWidth(rect.width())));
  } else if (qobject_cast<QComboBox*>(widget) != nullptr ||
             qobject_cast<QLineEdit*>(widget) != nullptr) {
    rect.setHeight(std::max(rect.height(), widget->minimumSizeHint().height()));
  }
  widget->setGeometry(rect);
}

}  // namespace

澜禾盘点软件::澜禾盘点软件(workbench::Edition edition, workbench::PlatformServices& platform,
                           QWidget* parent, StepLookup steps)
    : QWidget(parent),
      edition_(edition),
      platform_(platform),
      steps_(steps ? std::move(steps) : StepLookup(app::findStep)) {
  createControls();
  connectControls();
  ui_ = std::make_unique<QtUserInterface>(
      UserInterfaceControls{this, 门店选择_, 自定义门店名称输入_, statusLabel_, 运行日志记录显示_},
      platform_.drives, workbench::applicationTitle());
  workbench_ = std::make_unique<workbench::Workbench>(*ui_, platform_, edition_);
  窗体加载();
}

澜禾盘点软件::~澜禾盘点软件() = default;

void 澜禾盘点软件::createControls() {
  setObjectName("澜禾盘点软件");
  setWindowTitle(QString::fromUtf8(app::kMainWindowCaption));
  setWindowIcon(programIcon());
  // Sizable border, no maximise button; never smaller than designed.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  const double dpi = screenDpi(this);
  designedSize_ = twipsSize(app::kClientWidthTwips, app::kClientHeightTwips, dpi);
  setMinimumSize(designedSize_);
  resize(designedSize_);
  // The face of a Chinese system dialog: a 9-point sans-serif CJK face with proportional
  // Latin letters. The captions' own line breaks are kept by the buttons (each line on a line
  // of its own) and by Label2 (see place()).
  QFont font("Noto Sans CJK SC", 9);
  setFont(font);

  auto containerOf = [this](const char* name) {
    return name ? findChild<QWidget*>(QString::fromUtf8(name)) : static_cast<QWidget*>(this);
  };
  for (const Control& control : app::windowControls()) {
    QWidget* container = containerOf(control.container);
    QString caption = QString::fromUtf8(control.caption);
    if (control.kind == ControlKind::EditionNote) {
      caption = QString::fromStdString(app::editionNoteCaption(edition_));
    }
    QWidget* widget = newControl(control.kind, caption, container);
    widget->setObjectName(QString::fromUtf8(control.name));
    place(widget, control, dpi);
    if (control.growth != Growth::None) {
      growing_.push_back({widget, widget->geometry(), control.growth == Growth::WiderAndTaller});
    }
    // The step buttons of this part of the window, with the captions they show once the
    // window has loaded.
    for (const app::StepEntry& step : app::allSteps()) {
      if (std::string_view(step.button.after) != control.name) continue;
      const auto& at = step.button;
      auto* button = new WrappingButton(QString::fromStdString(step.captionFor(edition_)),
                                        containerOf(at.container));
      button->setObjectName(QString::fromStdString(step.name));
      place(button,
            {nullptr, ControlKind::Button, at.container, at.left, at.top, at.width, at.height,
             nullptr},
            dpi);
      stepButtons_[step.number] = button;
    }
  }
  门店选择_ = findChild<QComboBox*>("门店选择");
  自定义门店名称输入_ = findChild<QLineEdit*>("自定义门店名称输入");
  statusLabel_ = findChild<QLabel*>("StatusLabel");
  运行日志记录显示_ = findChild<LogList*>("运行日志记录显示");
}

void 澜禾盘点软件::connectControls() {
  // Only a choice from the list is a store selection: Enter in the text area is not.
  门店选择_->lineEdit()->installEventFilter(this);
  connect(门店选择_, &QComboBox::activated, this, [this] { 门店选择_Click(); });
  for (const auto& [number, button] : stepButtons_) {
    connect(button, &QPushButton::clicked, this, [this, number] { 运行步骤(number); });
  }
  connect(findChild<QPushButton*>("软件说明"), &QPushButton::clicked, this,
          [this] { 软件说明_Click(); });
  connect(findChild<QPushButton*>("盘点步骤"), &QPushButton::clicked, this,
          [this] { 盘点步骤_Click(); });
  if (edition_ == workbench::Edition::Early) {
    // The earlier edition answers changes of the custom name, and does nothing with them.
    connect(自定义门店名称输入_, &QLineEdit::textChanged, this, [](const QString&) {});
  }
}

void 澜禾盘点软件::窗体加载() {
  for (const auto store : workspace::kPresetStores) {
    门店选择_->addItem(QString::fromUtf8(store.data(), static_cast<int>(store.size())));
  }
  // Choosing the first entry from code counts as a choice: the selection handler runs now,
  // before the log list is bound, so its entry reaches only the log file.
  门店选择_->setCurrentIndex(0);
  门店选择_Click();
  ui_->setStatus(app::kReadyStatus, workbench::kStatusBlue);
  自定义门店名称输入_->setEnabled(false);
  自定义门店名称输入_->setVisible(false);
  // The step buttons were made with their captions from the list of steps, the two-line
  // captions of buttons 2, 3 and 7 included.
  workbench_->初始化日志系统();
}

void 澜禾盘点软件::setCustomStoreNameActive(bool active) {
  自定义门店名称输入_->setEnabled(active);
  自定义门店名称输入_->setVisible(active);
  QPalette palette = 自定义门店名称输入_->palette();
  palette.setColor(QPalette::Base, active ? QColor(255, 255, 255)
                                          : QApplication::palette().color(QPalette::Button));
  自定义门店名称输入_->setPalette(palette);
}

void 澜禾盘点软件::门店选择_Click() {
  const bool custom = app::logStoreChoice(*workbench_, 门店选择_->currentText().toStdString());
  setCustomStoreNameActive(custom);
  if (custom) {
    ui_->focusCustomStoreName();
  } else {
    自定义门店名称输入_->clear();
  }
}

QPushButton* 澜禾盘点软件::stepButton(int number) const {
  const auto button = stepButtons_.find(number);
  return button != stepButtons_.end() ? button->second : nullptr;
}

void 澜禾盘点软件::运行步骤(int number) {
  // A step yields to the event loop between its stages; a click meanwhile is not run
  // inside it, so no step ever runs twice at once or over another.
  if (runningStep_ != 0) {
    QApplication::beep();
    return;
  }
  const app::StepEntry* step = app::stepOrNotBuiltBox(steps_(number), number, *ui_);
  if (step == nullptr) return;
  runningStep_ = number;
  showBusy(true);
  // Disabling the buttons moved the focus on to the next control that could take it.
  const QWidget* focusWhileBusy = focusWidget();
  app::runStepLoggingEscapes(*step, *workbench_);
  showBusy(false);
  runningStep_ = 0;
  // Unless the step put the focus somewhere itself, it goes back to the step's button: Enter
  // should run the step again, not open the manual.
  if (focusWidget() == focusWhileBusy) stepButton(number)->setFocus();
  ui_->bringShownWorkbookToFront();
  if (closeRequested_) close();
}

void 澜禾盘点软件::showBusy(bool busy) {
  // While a step runs the window shows that it is working whenever the step yields: the
  // busy cursor over it and the step buttons greyed out. The message boxes a step asks are
  // windows of their own and keep the normal cursor.
  if (busy) {
    setCursor(Qt::WaitCursor);
  } else {
    unsetCursor();
  }
  for (const auto& [number, button] : stepButtons_) button->setEnabled(!busy);
}

void 澜禾盘点软件::软件说明_Click() {
  使用说明 window(*ui_, workbench::stepsPageHost(), this);
  window.exec();
}

void 澜禾盘点软件::盘点步骤_Click() {
  ui_->openUrl(workbench::stepsPageUrl());
}

void 澜禾盘点软件::closeEvent(QCloseEvent* event) {
  // Closing while a step waits in the event loop would pull the window from under it: the
  // window closes as soon as the step has finished.
  if (runningStep_ != 0) {
    closeRequested_ = true;
    ui_->setStatus(app::kClosesAfterStep, workbench::kStatusBlue);
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void 澜禾盘点软件::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize extra = (size() - designedSize_).expandedTo(QSize(0, 0));
  for (const GrowingControl& control : growing_) {
    control.widget->setGeometry(
        control.designed.adjusted(0, 0, extra.width(), control.growsDown ? extra.height() : 0));
  }
}

bool 澜禾盘点软件::eventFilter(QObject* watched, QEvent* event) {
  if (watched == 门店选择_->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace gui

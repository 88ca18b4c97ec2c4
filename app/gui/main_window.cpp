#include "app/gui/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <string>

#include "app/gui/instructions_window.h"
#include "app/gui/program_icon.h"
#include "app/gui/twips.h"
#include "app/gui/wrapping_button.h"
#include "run/app_config.h"

namespace gui {

namespace {

const char* const kCaption = "澜禾-E店通盘点软件v1.0";
const char* const kCustomStoreEntry = "自定义门店名称";
const char* const kPresetStores[] = {"云泽国内出发店", "云泽国际出发店", "云泽国际到达店",
                                     "贩卖机仓库（国内店）", kCustomStoreEntry};

// The captions the two editions differ in.
struct EditionCaptions {
  const char* step4;
  const char* step5;
  const char* label2FirstSentence;
};
constexpr EditionCaptions kCurrentCaptions{
    "4、盘点报表—盘点差异处理", "5、盘点报表—复盘差异处理",
    "★注意：第4步———第5步如果现场初盘数量保证100%正确，可以不用现场复盘找数量"};
constexpr EditionCaptions kEarlyCaptions{
    "4、盘点报表盘点差异处理", "5、盘点报表-复盘差异处理",
    "★注意：第4步/第5步如果现场初盘数量保证100%正确，可以不用现场复盘找数量"};

QString label2Caption(const EditionCaptions& captions) {
  // The spaces push the second sentence onto the label's second line.
  return QString::fromUtf8(captions.label2FirstSentence) + QString(25, ' ') +
         QString::fromUtf8("或者只对差异数量较大的进行查找");
}

// Places a control by twips. Text boxes and combo boxes keep at least the height their
// font needs, and labels grow to show every line of their caption (the CJK faces here are
// taller than the system font the sizes were made for); the top-left corner stays.
void place(QWidget* widget, int left, int top, int width, int height, double dpi) {
  QRect rect = twipsRect(left, top, width, height, dpi);
  if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->wordWrap()) {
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
  ui_ = std::make_unique<QtUserInterface>(
      UserInterfaceControls{this, 门店选择_, 自定义门店名称输入_, statusLabel_, 运行日志记录显示_},
      platform_.drives, workbench::applicationTitle());
  workbench_ = std::make_unique<workbench::Workbench>(*ui_, platform_, edition_);
  窗体加载();
}

澜禾盘点软件::~澜禾盘点软件() = default;

void 澜禾盘点软件::createControls() {
  setObjectName("澜禾盘点软件");
  setWindowTitle(QString::fromUtf8(kCaption));
  setWindowIcon(programIcon());
  // Sizable border, no maximise button.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  const double dpi = screenDpi(this);
  resize(twipsSize(7680, 10140, dpi));
  // The controls' system font where the layout was made is a 9-point CJK face in which a
  // Latin character is half as wide as a Chinese one; the captions (and the spaces that
  // break Label2) are measured in it. The mono CJK face has the same proportions.
  QFont font("Noto Sans Mono CJK SC", 9);
  font.setFamilies({"Noto Sans Mono CJK SC", "Noto Sans CJK SC"});
  setFont(font);

  auto label = [this](QWidget* container, const char* name, const QString& caption) {
    auto* control = new QLabel(caption, container);
    control->setObjectName(name);
    return control;
  };
  auto frame = [this](const char* name, const char* caption) {
    auto* control = new QGroupBox(QString::fromUtf8(caption), this);
    control->setObjectName(name);
    return control;
  };
  auto button = [](QWidget* container, const char* name, const char* caption) {
    auto* control = new WrappingButton(QString::fromUtf8(caption), container);
    control->setObjectName(name);
    return control;
  };
  const EditionCaptions& captions =
      edition_ == workbench::Edition::Early ? kEarlyCaptions : kCurrentCaptions;

  // Frames first, so that the window's own buttons lie above them.
  frame1_ = frame("Frame1", "生成数据");
  frame2_ = frame("Frame2", "表格处理");
  数据打包提示_ = frame("数据打包提示", "打包数据");
  运行日志_ = frame("运行日志", "运行日志");

  请选择门店_ = label(this, "请选择门店", "请选择门店：");
  门店选择_ = new QComboBox(this);
  门店选择_->setObjectName("门店选择");
  门店选择_->setEditable(true);
  门店选择_->setInsertPolicy(QComboBox::NoInsert);
  门店选择_->setEditText("请选择门店");
  // Only a choice from the list is a store selection: Enter in the text area is not.
  门店选择_->lineEdit()->installEventFilter(this);
  自定义门店名称输入_ = new QLineEdit("请输入自定义门店名称", this);
  自定义门店名称输入_->setObjectName("自定义门店名称输入");
  自定义门店名称输入_->setAutoFillBackground(true);

  label1_ = label(frame1_, "Label1", "★注意：此处3步骤为后面表格处理所必须依赖的文件");
  label2_ = label(frame2_, "Label2", label2Caption(captions));
  label2_->setWordWrap(true);
  label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  stepButtons_[0] = button(this, "生成盘点文件夹", "1、生成盘点文件夹");
  stepButtons_[1] = button(this, "预盘单合并处理", "2、预盘单合并处理");
  stepButtons_[2] = button(this, "生成电子货架表", "3、生成电子货架表");
  stepButtons_[3] = button(this, "盘点报表盘点差异处理", captions.step4);
  stepButtons_[4] = button(this, "复盘差异处理", captions.step5);
  stepButtons_[5] = button(this, "盘点结束店铺自查处理", "6、盘点结束店铺自查处理");
  stepButtons_[6] = button(数据打包提示_, "打包盘点文件", "7、打包压缩数据");
  软件说明_ = button(this, "软件说明", "软件说明");
  盘点步骤_ = button(数据打包提示_, "盘点步骤", "盘点步骤");

  statusLabel_ = label(运行日志_, "StatusLabel", "日志记录显示");
  运行日志记录显示_ = new QListWidget(运行日志_);
  运行日志记录显示_->setObjectName("运行日志记录显示");
  运行日志记录显示_->setSelectionMode(QAbstractItemView::SingleSelection);

  place(请选择门店_, 360, 600, 1455, 375, dpi);
  place(门店选择_, 2040, 600, 2415, 300, dpi);
  place(自定义门店名称输入_, 4800, 600, 2295, 270, dpi);
  place(frame1_, 120, 1080, 7455, 1935, dpi);
  place(label1_, 1200, 1440, 4815, 375, dpi);
  place(stepButtons_[0], 360, 1440, 1935, 735, dpi);
  place(stepButtons_[1], 2760, 1440, 1935, 735, dpi);
  place(stepButtons_[2], 5400, 1440, 1935, 735, dpi);
  place(frame2_, 120, 3240, 7455, 1815, dpi);
  place(label2_, 360, 1200, 6855, 375, dpi);
  place(stepButtons_[3], 360, 3600, 1935, 735, dpi);
  place(stepButtons_[4], 2760, 3600, 1935, 735, dpi);
  place(stepButtons_[5], 5160, 3600, 1935, 735, dpi);
  place(数据打包提示_, 120, 5280, 7455, 1935, dpi);
  place(stepButtons_[6], 240, 480, 1935, 735, dpi);
  place(软件说明_, 2760, 5760, 1935, 735, dpi);
  place(盘点步骤_, 5040, 480, 1935, 735, dpi);
  place(运行日志_, 120, 7440, 7455, 2535, dpi);
  place(statusLabel_, 960, 360, 5415, 375, dpi);
  place(运行日志记录显示_, 120, 840, 7215, 1500, dpi);

  connect(门店选择_, &QComboBox::activated, this, [this] { 门店选择_Click(); });
  for (int number = 1; number <= 7; ++number) {
    connect(stepButtons_[number - 1], &QPushButton::clicked, this,
            [this, number] { 运行步骤(number); });
  }
  connect(软件说明_, &QPushButton::clicked, this, [this] { 软件说明_Click(); });
  connect(盘点步骤_, &QPushButton::clicked, this, [this] { 盘点步骤_Click(); });
  if (edition_ == workbench::Edition::Early) {
    // The earlier edition answers changes of the custom name, and does nothing with them.
    connect(自定义门店名称输入_, &QLineEdit::textChanged, this, [](const QString&) {});
  }
}

void 澜禾盘点软件::窗体加载() {
  for (const char* store : kPresetStores) 门店选择_->addItem(QString::fromUtf8(store));
  // Choosing the first entry from code counts as a choice: the selection handler runs now,
  // before the log list is bound, so its entry reaches only the log file.
  门店选择_->setCurrentIndex(0);
  门店选择_Click();
  ui_->setStatus("请选择门店并点击生成按钮", workbench::kStatusBlue);
  自定义门店名称输入_->setEnabled(false);
  自定义门店名称输入_->setVisible(false);
  stepButtons_[1]->setText("2、预盘单合并处理\n(导出文件到预盘单文件夹)");
  stepButtons_[2]->setText("3、生成电子货架表\n(导出文件到存货盘点单文件夹)");
  stepButtons_[6]->setText("7、打包盘点文件\n(将结果文件打包)");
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
  const std::string text = 门店选择_->currentText().toStdString();
  if (text == kCustomStoreEntry) {
    setCustomStoreNameActive(true);
    ui_->focusCustomStoreName();
    workbench_->写入日志("INFO", "选择自定义门店名称，启用输入框");
  } else {
    setCustomStoreNameActive(false);
    自定义门店名称输入_->clear();
    workbench_->写入日志("INFO", "选择预设门店: " + text);
  }
}

QPushButton* 澜禾盘点软件::stepButton(int number) const {
  return number >= 1 && number <= 7 ? stepButtons_[number - 1] : nullptr;
}

void 澜禾盘点软件::运行步骤(int number) {
  // A step yields to the event loop between its stages; a click meanwhile is not run
  // inside it, so no step ever runs twice at once or over another.
  if (runningStep_ != 0) {
    QApplication::beep();
    return;
  }
  const app::StepEntry* step = steps_(number);
  if (step == nullptr || !step->run) {
    ui_->messageBox(workbench::MessageIcon::Warning, workbench::MessageButtons::Ok, "",
                    "第" + std::to_string(number) + "步的功能尚未提供。");
    return;
  }
  runningStep_ = number;
  try {
    step->run(*workbench_);
  } catch (const std::exception& error) {
    // Steps report their own failures; one that escapes is still not lost.
    workbench_->写入日志("ERROR", step->name + "失败: " + error.what());
  }
  runningStep_ = 0;
  if (closeRequested_) close();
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
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

bool 澜禾盘点软件::eventFilter(QObject* watched, QEvent* event) {
  if (watched == 门店选择_->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace gui

#pragma once
// The main window: store choice, the seven step buttons, the instructions and steps-page
// buttons, and the run log (status line and list). It owns the run (workbench::Workbench).

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/gui/qt_user_interface.h"
#include "app/step_registry.h"
#include "run/workbench.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gui {

class LogList;

class 澜禾盘点软件 : public QWidget {
 public:
  // Looks a step up by its number (the program's step table unless a test gives its own).
  using StepLookup = std::function<const app::StepEntry*(int)>;

  澜禾盘点软件(workbench::Edition edition, workbench::PlatformServices& platform,
               QWidget* parent = nullptr, StepLookup steps = {});
  ~澜禾盘点软件() override;

  workbench::Workbench& workbench() { return *workbench_; }
  workbench::UserInterface& userInterface() { return *ui_; }
  // The button of the step with this number, or nullptr.
  QPushButton* stepButton(int number) const;
  bool stepRunning() const { return runningStep_ != 0; }

  // Store selection: what choosing an entry from the combo box's list does.
  void 门店选择_Click();
  // Shows the instructions window modally.
  void 软件说明_Click();
  // Opens the stocktaking-steps web page.
  void 盘点步骤_Click();
  // Runs step `number` to completion; refused while another step is running.
  void 运行步骤(int number);

 protected:
  // A close asked for while a step runs waits for the step to end, and says so.
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void connectControls();
  void 窗体加载();
  void setCustomStoreNameActive(bool active);
  void showBusy(bool busy);

  // A control that follows the window's size, and its place at the designed size.
  struct GrowingControl {
    QWidget* widget;
    QRect designed;
    bool growsDown;
  };

  workbench::Edition edition_;
  workbench::PlatformServices& platform_;
  StepLookup steps_;

  QComboBox* 门店选择_ = nullptr;
  QLineEdit* 自定义门店名称输入_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  LogList* 运行日志记录显示_ = nullptr;
  std::map<int, QPushButton*> stepButtons_;  // by step number
  QSize designedSize_;
  std::vector<GrowingControl> growing_;

  std::unique_ptr<QtUserInterface> ui_;
  std::unique_ptr<workbench::Workbench> workbench_;
  int runningStep_ = 0;
  bool closeRequested_ = false;
};

}  // namespace gui

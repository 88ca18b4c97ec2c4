#pragma once
// A user interface without a display: questions are answered from a script, input boxes
// from answers given per title, and everything shown is recorded (and, when an echo stream
// is given, printed as a user would have seen it).

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "run/user_interface.h"
#include "workspace/preset_stores.h"

namespace cli {

struct ShownBox {
  workbench::MessageIcon icon;
  workbench::MessageButtons buttons;
  workbench::MessageDefaultButton defaultButton;
  std::string title;  // as shown: the application title when the box names none
  std::string text;
  workbench::MessageAnswer answer;
};

struct ShownInput {
  std::string prompt, title, proposed, answer;
};

const char* iconName(workbench::MessageIcon icon);        // "information", "warning", ...
const char* answerName(workbench::MessageAnswer answer);  // "ok", "yes", "no", "cancel"

class ScriptedUserInterface : public workbench::UserInterface {
 public:
  // Store choice as the window would hold it after start-up.
  std::string storeCombo{workspace::kDefaultStore};
  std::string customStoreName;
  // Answer to Yes/No questions (per title first, then the default).
  workbench::MessageAnswer defaultAnswer = workbench::MessageAnswer::No;
  std::map<std::string, workbench::MessageAnswer> answersByTitle;
  // Input box answers by title; a title without an answer is cancelled (empty text).
  std::map<std::string, std::string> inputsByTitle;
  // Where boxes ("[box] ...") and opened workbooks ("[open] ...") are printed (stderr in the
  // runner) and where log lines are printed (stdout in the runner); null: not printed.
  std::ostream* boxEcho = nullptr;
  std::ostream* logEcho = nullptr;

  // What was shown.
  std::vector<ShownBox> boxes;
  std::vector<ShownInput> inputs;
  std::vector<std::string> logLines;  // the list's lines
  std::string statusText;
  workbench::StatusColor statusColor{};
  std::vector<std::string> openedWorkbooks;
  std::vector<std::string> openedUrls;
  int focusCustomStoreNameCount = 0;
  int yieldCount = 0;

  using workbench::UserInterface::messageBox;
  workbench::MessageAnswer messageBox(workbench::MessageIcon icon,
                                      workbench::MessageButtons buttons,
                                      workbench::MessageDefaultButton defaultButton,
                                      const std::string& title, const std::string& text) override;
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& proposed) override;
  void setStatus(const std::string& text, workbench::StatusColor color) override;
  void appendLogLine(const std::string& line) override;
  void clearLogLines() override;
  void yieldToEventLoop() override { ++yieldCount; }
  std::string storeComboText() override { return storeCombo; }
  std::string customStoreNameText() override { return customStoreName; }
  void focusCustomStoreName() override { ++focusCustomStoreNameCount; }
  void showWorkbook(const std::string& windowsPath) override;
  void openUrl(const std::string& url) override;
};

}  // namespace cli

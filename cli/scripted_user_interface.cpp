/*
 * Records everything the program's steps show (boxes, input boxes, log lines, status, opened
 * workbooks and URLs) and answers their questions from the scripted maps instead of a user. A box
 * with more than an OK button takes the answer given for its shown title, or else defaultAnswer.
 * An input box takes the text given for its title, or else empty text. When the echo streams are
 * set, log lines go to logEcho and everything else goes to boxEcho, one line each.
 */
#include "cli/scripted_user_interface.h"

#include "run/app_config.h"

namespace cli {
namespace {

// One box per output line: its line breaks are shown as "\n".
std::string oneLine(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A CR LF pair is one break, so "a\r\nb" becomes a, backslash, n, b and not two escapes.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "\\n";
      ++i;
    } else if (text[i] == '\n' || text[i] == '\r') {
      out += "\\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

const char* iconName(workbench::MessageIcon icon) {
  switch (icon) {
    case workbench::MessageIcon::Information:
      return "information";
    case workbench::MessageIcon::Warning:
      return "warning";
    case workbench::MessageIcon::Error:
      return "error";
    case workbench::MessageIcon::Question:
      return "question";
  }
  // Only a value outside the listed enumerators reaches this.
  return "?";
}

const char* answerName(workbench::MessageAnswer answer) {
  switch (answer) {
    case workbench::MessageAnswer::Ok:
      return "ok";
    case workbench::MessageAnswer::Yes:
      return "yes";
    case workbench::MessageAnswer::No:
      return "no";
    case workbench::MessageAnswer::Cancel:
      return "cancel";
  }
  return "?";
}

workbench::MessageAnswer ScriptedUserInterface::messageBox(
    workbench::MessageIcon icon, workbench::MessageButtons buttons,
    workbench::MessageDefaultButton defaultButton, const std::string& title,
    const std::string& text) {
  // An untitled box is looked up and recorded under the application title, so --answer-for has to
  // name that title.
  const std::string shownTitle = title.empty() ? workbench::applicationTitle() : title;
  workbench::MessageAnswer answer = workbench::MessageAnswer::Ok;
  // An OK-only box never reads the script and always answers Ok.
  if (buttons != workbench::MessageButtons::Ok) {
    const auto scripted = answersByTitle.find(shownTitle);
    answer = scripted != answersByTitle.end() ? scripted->second : defaultAnswer;
    // A Yes/No box has no Cancel: closing it answers No.
    if (buttons == workbench::MessageButtons::YesNo && answer == workbench::MessageAnswer::Cancel) {
      answer = workbench::MessageAnswer::No;
    }
  }
  // The box is recorded with its final answer whether or not an echo stream is set.
  boxes.push_back({icon, buttons, defaultButton, shownTitle, text, answer});
  if (boxEcho) {
    *boxEcho << "[box] " << iconName(icon) << " | " << shownTitle << " | " << oneLine(text);
    // The first button is the default unless the box says otherwise: only another is shown.
    if (defaultButton != workbench::MessageDefaultButton::First) {
      *boxEcho << " | default " << answerName(workbench::answerAt(buttons, defaultButton));
    }
    *boxEcho << " -> " << answerName(answer) << std::endl;
  }
  return answer;
}

std::string ScriptedUserInterface::inputBox(const std::string& prompt, const std::string& title,
                                            const std::string& proposed) {
  const std::string shownTitle = title.empty() ? workbench::applicationTitle() : title;
  const auto scripted = inputsByTitle.find(shownTitle);
  // With no scripted text the program gets empty text, as on cancel. The echo prints "cancel" only
  // in that case, so a scripted empty string prints as empty.
  const std::string answer = scripted != inputsByTitle.end() ? scripted->second : "";
  inputs.push_back({prompt, shownTitle, proposed, answer});
  if (boxEcho) {
    *boxEcho << "[input] " << shownTitle << " | " << oneLine(prompt) << " -> "
             << (scripted != inputsByTitle.end() ? answer : "cancel") << std::endl;
  }
  return answer;
}

void ScriptedUserInterface::setStatus(const std::string& text, workbench::StatusColor color) {
  // Only the latest status is kept.
  statusText = text;
  statusColor = color;
}

void ScriptedUserInterface::appendLogLine(const std::string& line) {
  logLines.push_back(line);
  if (logEcho) *logEcho << line << std::endl;
}

// Only the recorded list is cleared. Lines already echoed stay printed.
void ScriptedUserInterface::clearLogLines() {
  logLines.clear();
}

void ScriptedUserInterface::showWorkbook(const std::string& windowsPath) {
  // Workbooks are echoed on the box stream, not the log stream.
  openedWorkbooks.push_back(windowsPath);
  if (boxEcho) *boxEcho << "[open] " << windowsPath << std::endl;
}

void ScriptedUserInterface::openUrl(const std::string& url) {
  openedUrls.push_back(url);
  if (boxEcho) *boxEcho << "[url] " << url << std::endl;
}

}  // namespace cli

#include "cli/scripted_user_interface.h"

#include "app/app_config.h"

namespace cli {
namespace {

// One box per output line: its line breaks are shown as "\n".
std::string oneLine(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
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

const char* iconName(app::MessageIcon icon) {
  switch (icon) {
    case app::MessageIcon::Information:
      return "information";
    case app::MessageIcon::Warning:
      return "warning";
    case app::MessageIcon::Error:
      return "error";
    case app::MessageIcon::Question:
      return "question";
  }
  return "?";
}

const char* answerName(app::MessageAnswer answer) {
  switch (answer) {
    case app::MessageAnswer::Ok:
      return "ok";
    case app::MessageAnswer::Yes:
      return "yes";
    case app::MessageAnswer::No:
      return "no";
    case app::MessageAnswer::Cancel:
      return "cancel";
  }
  return "?";
}

app::MessageAnswer ScriptedUserInterface::messageBox(app::MessageIcon icon,
                                                     app::MessageButtons buttons,
                                                     const std::string& title,
                                                     const std::string& text) {
  const std::string shownTitle = title.empty() ? app::applicationTitle() : title;
  app::MessageAnswer answer = app::MessageAnswer::Ok;
  if (buttons != app::MessageButtons::Ok) {
    const auto scripted = answersByTitle.find(shownTitle);
    answer = scripted != answersByTitle.end() ? scripted->second : defaultAnswer;
    // A Yes/No box has no Cancel: closing it answers No.
    if (buttons == app::MessageButtons::YesNo && answer == app::MessageAnswer::Cancel) {
      answer = app::MessageAnswer::No;
    }
  }
  boxes.push_back({icon, buttons, shownTitle, text, answer});
  if (boxEcho) {
    *boxEcho << "[box] " << iconName(icon) << " | " << shownTitle << " | " << oneLine(text)
             << " -> " << answerName(answer) << std::endl;
  }
  return answer;
}

std::string ScriptedUserInterface::inputBox(const std::string& prompt, const std::string& title,
                                            const std::string& proposed) {
  const std::string shownTitle = title.empty() ? app::applicationTitle() : title;
  const auto scripted = inputsByTitle.find(shownTitle);
  const std::string answer = scripted != inputsByTitle.end() ? scripted->second : "";
  inputs.push_back({prompt, shownTitle, proposed, answer});
  if (boxEcho) {
    *boxEcho << "[input] " << shownTitle << " | " << oneLine(prompt) << " -> "
             << (scripted != inputsByTitle.end() ? answer : "cancel") << std::endl;
  }
  return answer;
}

void ScriptedUserInterface::setStatus(const std::string& text, app::StatusColor color) {
  statusText = text;
  statusColor = color;
}

void ScriptedUserInterface::appendLogLine(const std::string& line) {
  logLines.push_back(line);
  if (logEcho) *logEcho << line << std::endl;
}

void ScriptedUserInterface::clearLogLines() {
  logLines.clear();
}

void ScriptedUserInterface::showWorkbook(const std::string& windowsPath) {
  openedWorkbooks.push_back(windowsPath);
  if (boxEcho) *boxEcho << "[open] " << windowsPath << std::endl;
}

void ScriptedUserInterface::openUrl(const std::string& url) {
  openedUrls.push_back(url);
  if (boxEcho) *boxEcho << "[url] " << url << std::endl;
}

}  // namespace cli

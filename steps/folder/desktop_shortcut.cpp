#include "steps/folder/desktop_shortcut.h"

#include <cctype>

#include "platform/error.h"
#include "run/workbench.h"

namespace workspace {

using workbench::LogLevel;
namespace {

// A value of a desktop entry with the escapes the format defines.
std::string escapeValue(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The file URL of a host path: every byte but the unreserved characters and "/" is
// percent-encoded, so the URL holds any folder name (Chinese, spaces, "#").
std::string fileUrl(const std::string& hostPath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : hostPath) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0xF];
    }
  }
  return url;
}

// A link that opens the folder with the desktop's file manager.
std::string desktopEntry(const std::string& name, const std::string& description,
                         const std::string& folderUrl) {
  return "[Desktop Entry]\n"
         "Version=1.0\n"
         "Type=Link\n"
         "Name=" +
         escapeValue(name) +
         "\n"
         "Comment=" +
         escapeValue(description) +
         "\n"
         "URL=" +
         folderUrl +
         "\n"
         "Icon=folder\n";
}

}  // namespace

void 创建文件夹快捷方式(workbench::Workbench& run, const std::string& rootPath) {
  run.写入日志(LogLevel::Info, "开始创建文件夹快捷方式: " + rootPath);
  auto& files = run.files();
  try {
    const std::string desktop = run.platform().folders.desktop().string();
    if (desktop.empty()) {
      throw platform::Error(platform::error_number::kPathNotFound, "路径未找到: 桌面");
    }
    if (!files.FolderExists(desktop)) files.CreateFolder(desktop);
    const std::string linkPath = desktop + "/" + run.盘点文件夹名 + kLinkExtension;
    const auto folderUrl = fileUrl(files.hostPath(rootPath).string());
    files.WriteFile(linkPath,
                    desktopEntry(run.盘点文件夹名, run.盘点文件夹名 + " - 盘点文件夹", folderUrl),
                    /*executable=*/true);
  } catch (const std::exception& failure) {
    const auto* error = dynamic_cast<const platform::Error*>(&failure);
    const std::string description = error ? error->description() : failure.what();
    run.写入日志(LogLevel::Error, "创建文件夹快捷方式失败: " + description);
    run.ui().messageBox(
        workbench::MessageIcon::Error, workbench::MessageButtons::Ok, "错误",
        "创建快捷方式失败：\r\n错误: " + description + "\r\n请尝试以管理员身份运行程序。");
    return;
  }
  run.写入日志(LogLevel::Success, "文件夹快捷方式创建成功");
  run.ui().messageBox(workbench::MessageIcon::Information, workbench::MessageButtons::Ok, "成功",
                      "快捷方式已成功创建到桌面！\r\n点击即可直接打开文件夹。");
}

}  // namespace workspace

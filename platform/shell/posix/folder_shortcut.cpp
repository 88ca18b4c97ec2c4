#include "platform/shell/folder_shortcut.h"

#include <cctype>

#include "platform/shell/utf8_path.h"

namespace platform {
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

void writeFolderShortcut(const FileSystem& files, std::string_view linkPath,
                         std::string_view folderPath, const std::string& name,
                         const std::string& description) {
  const auto folderUrl = fileUrl(utf8Of(files.hostPath(folderPath)));
  files.WriteFile(linkPath, desktopEntry(name, description, folderUrl), /*executable=*/true);
}

}  // namespace platform

// The desktop link, drive letters, environment and code page as Windows has them. Built and
// run (under Wine) only in the Windows build.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/error.h"
#include "platform/shell/drive_map.h"
#include "platform/shell/environment.h"
#include "platform/shell/file_system.h"
#include "platform/shell/folder_shortcut.h"
#include "platform/shell/system_code_page.h"
#include "platform/shell/system_drives.h"
#include "platform/shell/utf8_path.h"
#include "tests/win32/drive_d_fixture.h"
// Last: windows.h turns DeleteFile into DeleteFileW, which would rename FileSystem's.
#include <windows.h>
// COM and the shell's link need windows.h first.
#include <objbase.h>
#include <shlobj.h>
#undef DeleteFile

namespace fs = std::filesystem;
using namespace platform;

namespace {

using Win32Desktop = DriveDFolderTest;

// What the shell itself reads from a .lnk file: the folder it leads to and its tip.
struct ReadLink {
  std::wstring target;
  std::wstring description;
};

ReadLink readLink(const fs::path& file) {
  ReadLink read;
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IShellLinkW* link = nullptr;
  if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
    IPersistFile* persist = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
      if (SUCCEEDED(persist->Load(file.c_str(), STGM_READ))) {
        // By its item list, as Explorer follows a link: Wine keeps the link's plain path in
        // the ANSI code page only, so that form loses the Chinese names there.
        wchar_t text[INFOTIPSIZE] = {};
        PIDLIST_ABSOLUTE items = nullptr;
        if (SUCCEEDED(link->GetIDList(&items)) && ::SHGetPathFromIDListW(items, text)) {
          read.target = text;
        }
        ::CoTaskMemFree(items);
        if (SUCCEEDED(link->GetDescription(text, INFOTIPSIZE))) read.description = text;
      }
      persist->Release();
    }
    link->Release();
  }
  if (SUCCEEDED(com)) ::CoUninitialize();
  return read;
}

TEST_F(Win32Desktop, TheFolderLinkIsAShellLinkThatLeadsToTheFolder) {
  files_.CreateFolder("D:\\云泽店 2025-09-25 盘点");
  files_.CreateFolder("D:\\桌面");
  const std::string link =
      std::string("D:\\桌面\\云泽店 2025-09-25 盘点") + kFolderShortcutExtension;
  EXPECT_STREQ(kFolderShortcutExtension, ".lnk");
  writeFolderShortcut(files_, link, "D:\\云泽店 2025-09-25 盘点", "云泽店 2025-09-25 盘点",
                      "云泽店 2025-09-25 盘点 - 盘点文件夹");
  // Made again over the first one, as step 1 does when it runs again.
  writeFolderShortcut(files_, link, "D:\\云泽店 2025-09-25 盘点", "云泽店 2025-09-25 盘点",
                      "云泽店 2025-09-25 盘点 - 盘点文件夹");

  const ReadLink read = readLink(files_.hostPath(link));
  EXPECT_EQ(fs::path(read.target), files_.hostPath("D:\\云泽店 2025-09-25 盘点"));
  EXPECT_EQ(read.description, pathFromUtf8("云泽店 2025-09-25 盘点 - 盘点文件夹").wstring());
  EXPECT_EQ(files_.GetFolderFiles("D:\\桌面").size(), 1u);  // no ".part" left beside it

  try {
    writeFolderShortcut(files_, "D:\\没有的桌面\\a.lnk", "D:\\云泽店 2025-09-25 盘点", "a", "a");
    FAIL() << "a link went into a missing folder";
  } catch (const Error& error) {
    EXPECT_EQ(error.number(), error_number::kPathNotFound);
  }
}

TEST_F(Win32Desktop, NamesBeyondMaxPathAreMadeListedCopiedAndRemoved) {
  std::string deep = "D:\\长";
  files_.CreateFolder(deep);
  for (char part = 'a'; part < 'g'; ++part) {
    deep += "\\" + std::string(50, part);
    files_.CreateFolder(deep);
  }
  ASSERT_GT(files_.hostPath(deep).native().size(), MAX_PATH);
  files_.WriteFile(deep + "\\货号.txt", "long");
  files_.Rename(deep + "\\货号.txt", deep + "\\货号2.txt");
  ASSERT_TRUE(files_.FileExists(deep + "\\货号2.TXT"));
  EXPECT_EQ(files_.GetFolderFiles(deep).front().Name, "货号2.txt");
  files_.CopyFolder("D:\\长", "D:\\副本");
  const std::string below = deep.substr(std::string("D:\\长").size());
  EXPECT_EQ(files_.FileLen("D:\\副本" + below + "\\货号2.txt"), 4u);

  // Read-only entries go with force, as the scripting runtime's DeleteFolder does.
  const auto host = files_.hostPath(deep + "\\货号2.txt");
  const std::wstring longHost = L"\\\\?\\" + host.wstring();
  ::SetFileAttributesW(longHost.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_THROW(files_.DeleteFolder("D:\\长"), Error);
  EXPECT_TRUE(files_.FileExists(deep + "\\货号2.txt"));
  files_.DeleteFolder("D:\\长", true);
  files_.DeleteFolder("D:\\副本");
  EXPECT_FALSE(files_.FolderExists("D:\\长"));
  EXPECT_EQ(::GetFileAttributesW(longHost.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(files_.GetFolderFiles("D:\\").empty());
}

// A letter without a mapped folder is the system's own drive; a mapped one is its folder.
TEST(Win32Drives, UnmappedLettersAreTheRealDrives) {
  EXPECT_TRUE(systemHasDriveLetters());
  DriveMap drives;
  drives.map('D', fs::temp_directory_path());
  EXPECT_EQ(drives.hostFolder('d'), fs::temp_directory_path());
  EXPECT_EQ(drives.hostFolder('C'), fs::path("C:\\"));
  EXPECT_TRUE(drives.driveExists('C'));
  FileSystem files(drives);
  EXPECT_TRUE(files.FolderExists("c:\\WINDOWS\\system32"));
  EXPECT_EQ(files.windowsPath(files.hostPath("c:/windows")), "C:\\windows");
  // No drive Q: on this PC: the drive is missing, as Windows reports it.
  if (!systemDriveRoot('Q')) {
    EXPECT_FALSE(files.DriveExists("Q:"));
    EXPECT_FALSE(files.FolderExists("Q:\\盘点"));
  }
}

TEST(Win32Environment, VariablesAreReadAsUtf16) {
  ::SetEnvironmentVariableW(L"STOCKTAKE_TEST_VALUE", pathFromUtf8("D:\\云泽店 盘点").c_str());
  EXPECT_EQ(environmentVariable("STOCKTAKE_TEST_VALUE"), "D:\\云泽店 盘点");
  const std::string longValue(1000, 'x');
  ::SetEnvironmentVariableW(L"STOCKTAKE_TEST_VALUE", pathFromUtf8(longValue).c_str());
  EXPECT_EQ(environmentVariable("STOCKTAKE_TEST_VALUE"), longValue);
  ::SetEnvironmentVariableW(L"STOCKTAKE_TEST_VALUE", nullptr);
  EXPECT_EQ(environmentVariable("STOCKTAKE_TEST_VALUE"), std::nullopt);
}

// Names for programs that read the ANSI code page: exact or none, never a best fit.
TEST(Win32CodePage, NamesConvertExactlyOrNotAtAll) {
  EXPECT_EQ(inSystemCodePage("list-1.txt"), "list-1.txt");
  for (const char* name : {"货号.xls", "caf\xC3\xA9 \xE2\x84\xA2.xls"}) {
    const auto converted = inSystemCodePage(name);
    if (!converted) continue;  // not in this PC's code page
    const int size = ::MultiByteToWideChar(CP_ACP, 0, converted->data(),
                                           static_cast<int>(converted->size()), nullptr, 0);
    std::wstring back(static_cast<size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, converted->data(), static_cast<int>(converted->size()),
                          back.data(), size);
    EXPECT_EQ(back, pathFromUtf8(name).wstring()) << name;
  }
}

}  // namespace

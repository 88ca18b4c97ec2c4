#pragma once
// Step 7 on the stocktake of step_fixture.h, with results to pack, a PATH that holds only
// the archivers a test gives it, a ZIP writer that can be made to fail, and readers of the
// archive that are not ours (unzip, python's zipfile).

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/shell/process_launcher.h"
#include "steps/archive/packaging_step.h"
#include "tests/steps/step_fixture.h"

// The program's own ZIP writer failing, as on a full disk.
class FailingZipArchiver : public platform::ZipArchiver {
 public:
  using platform::ZipArchiver::ZipArchiver;
  int packFolder(std::string_view, std::string_view archive) const override {
    throw platform::Error(61, "磁盘已满: " + std::string(archive));
  }
};

class PackagingFixture : public StepFixture {
 protected:
  PackagingFixture() {
    const char* path = std::getenv("PATH");
    savedPath = path ? path : "";
    fs::create_directories(tools);
    setPath(tools.string());
  }
  ~PackagingFixture() override { setPath(savedPath); }

  static void setPath(const std::string& value) {
#ifdef _WIN32
    ::_putenv_s("PATH", value.c_str());
#else
    ::setenv("PATH", value.c_str(), 1);
#endif
  }

  // Why the archivers these tests put on PATH (the Linux programs, shell scripts standing in
  // for them) cannot take part here; empty where they can.
  static std::string linuxArchiversUnavailable() {
#ifdef _WIN32
    return "step 7's command-line fallbacks on Windows are tar.exe; the Linux archivers and "
           "the shell scripts that stand in for them here cannot run under Wine";
#else
    return {};
#endif
  }

  // The log entry when no command-line archiver could be started: it names the last one tried,
  // Info-ZIP's zip on Linux, on Windows the tar.exe of the system folder (Wine has none).
  static std::string noArchiverStarted() {
#ifdef _WIN32
    return "[ERROR] 命令行压缩失败: 无法启动 " + platform::systemProgram("tar.exe");
#else
    return "[ERROR] 命令行压缩失败: 无法启动 zip";
#endif
  }

  // Results as steps 2 to 6 leave them, one of them in a sub-folder.
  void writeResults() {
    writeResult("电子货架表.xlsx", std::string(3000, 'x') + "货架");
    writeResult("1、店铺初盘-复查打印表.xls", std::string(70000, '\1'));
    writeResult("2、复盘单导入做单货号.txt", "6901234567890\r\n6909876543210\r\n");
    writeResult("预盘单仓库总和/预盘单仓库总和.xls", "预盘单仓库总和");
  }
  void writeResult(const std::string& relative, const std::string& bytes) {
    std::ofstream(results() / relative, std::ios::binary) << bytes;
  }

  // The user's answer to the save-location question.
  void answerSaveFolder(const std::string& folder) {
    ui.inputsByTitle["保存位置"] = folder;
  }

  // An archiver the step may find on PATH: the real one (false when it is not installed) or
  // a shell script standing in for it.
  bool installRealTool(const std::string& name) {
    for (const char* folder : {"/usr/bin", "/bin", "/usr/local/bin"}) {
      const fs::path real = fs::path(folder) / name;
      if (fs::exists(real)) {
        fs::create_symlink(real, tools / name);
        return true;
      }
    }
    return false;
  }
  void installFakeTool(const std::string& name, const std::string& script) {
    const fs::path file = tools / name;
    std::ofstream(file) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << script << "\n";
    fs::permissions(file, fs::perms::owner_all);
  }

  void failOwnWriter() {
    platform.zip = std::make_unique<FailingZipArchiver>(platform.files);
  }

  fs::path results() const {
    return root / "处理结果";
  }
  std::string archivePath() const {
    return "D:\\盘点数据打包\\" + run.盘点文件夹名 + ".zip";
  }
  fs::path archiveHost() const {
    return driveD / "盘点数据打包" / (run.盘点文件夹名 + ".zip");
  }
  std::string backupPath() const {
    return "D:\\盘点备份\\" + run.盘点文件夹名 + "_20250925_143007\\";
  }
  fs::path backupHost() const {
    return driveD / "盘点备份" / (run.盘点文件夹名 + "_20250925_143007");
  }

  fs::path tools = temporary / "tools";
  std::string savedPath;
};

// What unzip and python's zipfile make of an archive of `folder`: "unzip ok", "zipfile ok",
// then per file entry "same NAME" (bytes equal to the file in `folder`; the run log, still
// growing, must start with them) or "differs NAME", and "utf8 NAME" for every entry whose name
// is marked UTF-8. A "SKIP: ..." line when python's zipfile is missing.
inline std::vector<std::string> readArchive(const fs::path& archive, const fs::path& folder) {
  std::vector<std::string> lines;
  if (const auto why = stw_testing::hostProgramsUnavailable(); !why.empty())
    return {"SKIP: " + why};
  if (!fs::exists("/usr/bin/unzip")) return {"SKIP: unzip is not installed"};
  const std::string unzip = "/usr/bin/unzip -tqq '" + archive.string() + "' >/dev/null 2>&1";
  lines.push_back(std::system(unzip.c_str()) == 0 ? "unzip ok" : "unzip failed");
  const char* script = R"(
import sys, os, zipfile
archive, folder = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(archive) as z:
    print("zipfile ok" if z.testzip() is None else "zipfile failed")
    for info in z.infolist():
        name = info.filename
        if info.flag_bits & 0x800:
            print("utf8", name)
        else:  # unmarked names are read as the bytes they are on this system: UTF-8
            name = name.encode("cp437").decode("utf-8")
        if info.is_dir():
            continue
        data = z.read(info)
        on_disk = open(os.path.join(folder, name), "rb").read()
        same = on_disk.startswith(data) if name == "软件运行日志.txt" else on_disk == data
        print("same" if same else "differs", name)
)";
  for (auto& line : runPython("zipfile", script, {archive.string(), folder.string()})) {
    lines.push_back(line);
  }
  return lines;
}

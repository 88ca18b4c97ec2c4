/*
 * Runs step 1 as a chain of stages inside generate. Each stage either lets the step go on or
 * returns the StepOutcome that ends it, having already logged and shown its own box. The order is:
 * store name, folder name, drive check, choice about an existing folder, then the root, its
 * sub-folders and the run's state. 生成盘点文件夹 wraps the chain, so any exception the stages let
 * through ends as one failure report and Failed.
 */
#include "steps/folder/folder_generation.h"

#include "platform/error.h"
#include "run/workbench.h"
#include "steps/common/step_checks.h"
#include "steps/common/step_failure.h"
#include "steps/folder/desktop_shortcut.h"
#include "steps/folder/folder_takeup.h"
#include "steps/folder/stocktake_tree.h"
#include "workspace/preset_stores.h"
#include "workspace/stocktake_paths.h"

namespace workspace {

using workbench::LogLevel;
namespace {

using workbench::MessageAnswer;
using workbench::MessageButtons;
using workbench::MessageDefaultButton;
using workbench::MessageIcon;
using workbench::StepOutcome;

// Only the space character is trimmed, not tabs: "  A店 " gives "A店", and "   " gives "".
std::string trimSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void showBox(workbench::Workbench& run, MessageIcon icon, const std::string& title,
             const std::string& text) {
  run.ui().messageBox(icon, MessageButtons::Ok, title, text);
}

// The probe file is written and closed; false when any of that failed.
bool canWriteToDriveD(platform::FileSystem& files) {
  try {
    files.WriteLines(kWriteProbe, {"test"});
  } catch (...) {
    return false;
  }
  try {
    // A failed delete is swallowed, because the write already proved access; the probe file may
    // then stay on the drive.
    files.DeleteFile(kWriteProbe, true);
  } catch (...) {
  }
  return true;
}

// Each stage below either lets step 1 go on (nothing) or ends it with the outcome it gives;
// it has written its entries and shown its box by then.
using Stop = std::optional<StepOutcome>;

// The store name from the window, or nothing when the custom name is empty.
std::optional<std::string> resolveStoreName(workbench::Workbench& run) {
  auto& ui = run.ui();
  // This is the same parsing that 打开现有盘点文件夹 uses, so both derive the same folder name.
  const auto storeName = 解析门店名称(ui.storeComboText(), ui.customStoreNameText());
  if (!storeName) {
    run.写入日志(LogLevel::Error, "自定义门店名称为空");
    showBox(run, MessageIcon::Warning, "输入错误", "请输入自定义门店名称！");
    // Focus goes to the empty custom box so the user can type a name and press the button again.
    ui.focusCustomStoreName();
    return std::nullopt;
  }
  // The entry says which source gave the name: the custom box when the combo shows
  // kCustomStoreEntry, otherwise the preset list.
  run.写入日志(LogLevel::Info,
               std::string(ui.storeComboText() == kCustomStoreEntry ? "使用自定义门店名称: "
                                                                    : "使用预设门店名称: ") +
                   *storeName);
  return storeName;
}

// Drive D: is there and takes a file.
Stop checkDriveD(workbench::Workbench& run) {
  auto& files = run.files();
  // Checked before the write probe, so a missing drive gets its own message rather than the
  // write-access one.
  if (!files.DriveExists("D:")) {
    run.写入日志(LogLevel::Error, "D盘不存在");
    showBox(run, MessageIcon::Error, "错误", "D盘不存在，请检查！");
    return StepOutcome::Failed;
  }
  if (!canWriteToDriveD(files)) {
    run.写入日志(LogLevel::Error, "D盘没有写入权限");
    showBox(run, MessageIcon::Error, "权限错误",
            "D盘没有写入权限！\r\n请检查：\r\n1. D盘是否可用\r\n2. 是否以管理员身份运行程序\r\n3. "
            "磁盘空间是否充足");
    return StepOutcome::Failed;
  }
  return std::nullopt;
}

enum class ExistingFolderChoice { Replace, TakeUp, Stop };

// A folder of the same store and day holds a stocktake that may have run for hours, across
// a restart of the PC: Enter keeps it and goes on with it; only 是 deletes it.
ExistingFolderChoice askAboutExistingFolder(workbench::Workbench& run, const std::string& root) {
  run.写入日志(LogLevel::Warn, "文件夹已存在: " + root);
  const auto answer = run.ui().messageBox(
      MessageIcon::Question, MessageButtons::YesNoCancel, MessageDefaultButton::Second, "确认覆盖",
      "文件夹已存在，是否覆盖？\r\n"
      "是：删除整个文件夹（全部导出文件和处理结果），重新创建空文件夹\r\n"
      "否：保留全部文件，接着使用这个文件夹继续盘点\r\n"
      "取消：不做任何更改");
  switch (answer) {
    case MessageAnswer::Yes:
      return ExistingFolderChoice::Replace;
    case MessageAnswer::No:
      return ExistingFolderChoice::TakeUp;
    // Cancel, and any other answer such as closing the box, ends the step with nothing changed.
    default:
      run.写入日志(LogLevel::Info, "用户取消覆盖操作");
      return ExistingFolderChoice::Stop;
  }
}

Stop removeExistingFolder(workbench::Workbench& run, const std::string& root) {
  try {
    run.files().DeleteFolder(root, true);
  } catch (const platform::Error& failure) {
    run.写入日志(LogLevel::Error, "删除现有文件夹失败: " + failure.description());
    showBox(run, MessageIcon::Warning, "删除失败",
            "无法删除现有文件夹，可能被其他程序占用。\r\n请关闭所有Excel文件后重试。");
    return StepOutcome::Failed;
  }
  run.写入日志(LogLevel::Info, "已删除现有文件夹");
  return std::nullopt;
}

Stop createRootFolder(workbench::Workbench& run, const std::string& root) {
  try {
    run.files().CreateFolder(root);
  } catch (const platform::Error& failure) {
    run.写入日志(LogLevel::Error, "创建主文件夹失败: " + failure.description());
    showBox(run, MessageIcon::Error, "创建失败",
            "创建文件夹失败！\r\n错误信息: " + failure.description() +
                "\r\n请尝试：\r\n1. 以管理员身份运行程序\r\n2. 检查D盘权限\r\n3. 检查磁盘空间");
    return StepOutcome::Failed;
  }
  run.写入日志(LogLevel::Info, "创建主文件夹: " + root);
  return std::nullopt;
}

void offerDesktopShortcut(workbench::Workbench& run, const std::string& root) {
  const auto answer =
      run.ui().messageBox(MessageIcon::Question, MessageButtons::YesNo, "创建快捷方式",
                          "文件夹创建成功！是否在桌面创建快捷方式？");
  // Only Yes makes the link. A failed link is reported inside 创建文件夹快捷方式 and leaves step 1's
  // outcome as Done.
  if (answer == MessageAnswer::Yes) {
    run.写入日志(LogLevel::Info, "用户选择创建桌面快捷方式");
    创建文件夹快捷方式(run, root);
  } else {
    run.写入日志(LogLevel::Info, "用户取消创建桌面快捷方式");
  }
}

// Where the user saves the first exports.
void showGuidance(workbench::Workbench& run, const std::string& root) {
  showBox(run, MessageIcon::Information, "创建成功",
          "文件夹已成功创建在D盘！\r\n\r\n路径: " + root +
              "\r\n\r\n【操作指引】\r\n1. 打开思迅-E店通软件\r\n2. 进入：仓库 → 盘点业务 → "
              "预盘单\r\n3. 将所有预盘单导出到：\r\n" +
              路径(root, rel::kPreCountExports) + "\r\n\r\n导出完成后点击\"预盘单合并处理\"按钮");
}

// Step 1 up to the guidance message; failures the stages do not handle themselves leave
// through the caller's catch-all.
StepOutcome generate(workbench::Workbench& run) {
  run.写入日志(LogLevel::Info, "开始执行生成盘点文件夹功能");
  const auto storeName = resolveStoreName(run);
  if (!storeName) return StepOutcome::MissingInput;
  // The clock is read once, and the folder name fixed here gives the root that is logged, checked
  // and made.
  const std::string folderName = 盘点文件夹名(*storeName, run.clock().now());
  if (const Stop stop = checkDriveD(run)) return *stop;

  const std::string root = 主文件夹路径(folderName);
  run.写入日志(LogLevel::Info, "生成文件夹路径: " + root);
  if (run.files().FolderExists(root)) {
    switch (askAboutExistingFolder(run, root)) {
      case ExistingFolderChoice::TakeUp:
        // Taking up ends the step at once as Done: only missing sub-folders are made, with no link
        // offer and no guidance box.
        接手盘点文件夹(run, *storeName, folderName, root);
        return StepOutcome::Done;
      case ExistingFolderChoice::Stop:
        return StepOutcome::Cancelled;
      case ExistingFolderChoice::Replace:
        // After a successful delete the switch falls through to create the folder as if it were
        // new.
        if (const Stop stop = removeExistingFolder(run, root)) return *stop;
        break;
    }
  }
  if (const Stop stop = createRootFolder(run, root)) return *stop;
  // A sub-folder that cannot be made is reported on its own and does not stop the step.
  创建子文件夹(run, root, kSubFolders);

  // 日志文件路径 changes here, so the entry below already reports the new folder's log path.
  设置当前盘点(run, *storeName, folderName, root);
  run.写入日志(LogLevel::Info, "日志文件路径更新为: " + run.日志文件路径);
  run.ui().setStatus("成功生成文件夹: D:\\" + folderName, workbench::kStatusGreen);
  offerDesktopShortcut(run, root);
  run.写入日志(LogLevel::Success, "文件夹创建完成: " + root);
  showGuidance(run, root);
  return StepOutcome::Done;
}

}  // namespace

std::optional<std::string> 解析门店名称(const std::string& comboText,
                                        const std::string& customText) {
  // Any combo text other than the custom entry is returned as it stands, even an empty one; only
  // the custom text is trimmed and checked.
  if (comboText != kCustomStoreEntry) return comboText;
  std::string name = trimSpaces(customText);
  if (name.empty()) return std::nullopt;
  return name;
}

StepOutcome 生成盘点文件夹(workbench::Workbench& run) {
  try {
    return generate(run);
  } catch (const std::exception& failure) {
    const std::string description = steps::错误描述(failure);
    steps::报告失败(run, {.日志前缀 = "创建文件夹失败: ",
                          .日志正文 = description,
                          .消息 = "发生错误: " + description + "\r\n请检查D盘写入权限。",
                          .状态 = "创建文件夹失败"});
    return StepOutcome::Failed;
  }
}

}  // namespace workspace

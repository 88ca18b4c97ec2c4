// The manual's text: its fixed lines, and the boxes that must line up in a monospaced display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gui/manual_text.h"

namespace {

// Display columns counted apart from the program's own rule: an ASCII character takes one
// column, every other character (Chinese, full-width punctuation, ■ ● ★ …) takes two.
int columns(const std::string& utf8) {
  int width = 0;
  for (unsigned char byte : utf8) {
    if (byte < 0x80) {
      width += 1;
    } else if ((byte & 0xC0) != 0x80) {  // the lead byte of a multi-byte character
      width += 2;
    }
  }
  return width;
}

bool isBoxLine(const std::string& line) {
  return line.rfind("  +", 0) == 0 || line.rfind("  |", 0) == 0;
}

TEST(ManualText, EveryBoxLineIsFortyEightColumnsWide) {
  const auto lines = gui::生成说明行("localhost");
  int boxLines = 0;
  for (const auto& line : lines) {
    if (!isBoxLine(line)) continue;
    ++boxLines;
    EXPECT_EQ(columns(line), 48) << line;
    EXPECT_EQ(line.back(), line[2] == '+' ? '+' : '|') << line;
  }
  // Seven boxes: 16+11+11+8+7+7+7 content lines and two borders each.
  EXPECT_EQ(boxLines, 16 + 11 + 11 + 8 + 7 + 7 + 7 + 7 * 2);
}

TEST(ManualText, FixedLinesStandAsWritten) {
  const auto lines = gui::生成说明行("localhost");
  const std::string rule(46, '=');
  const std::string border = "  +" + std::string(44, '-') + "+";
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "          澜禾-E店通 盘点表格处理管理系统");
  EXPECT_EQ(lines[3], "                        使用说明书");
  EXPECT_EQ(lines[4], rule);
  EXPECT_EQ(lines[6], "【软件概述】");
  EXPECT_EQ(lines[10], "■ 第一步：生成盘点文件夹");
  EXPECT_EQ(lines[11], border);
  EXPECT_EQ(lines[12], "  | 操作步骤：" + std::string(44 - 11, ' ') + "|");
  EXPECT_EQ(lines[18], "  |" + std::string(44, ' ') + "|");  // the empty content line
  EXPECT_EQ(lines[20], "  | D:\\门店名称 日期 盘点\\" + std::string(44 - 23, ' ') + "|");

  auto find = [&](const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == text) return static_cast<int>(i);
    }
    return -1;
  };
  // The one content line that fills its box exactly.
  EXPECT_GE(find("  | 先从E店通系统导出差异处理单和上次差异处理单|"), 0);
  const int flow = find("             标准操作流程");
  ASSERT_GT(flow, 0);
  EXPECT_EQ(lines[flow - 1], rule);
  EXPECT_EQ(lines[flow + 1], rule);
  EXPECT_EQ(lines[flow + 3], "【初盘阶段】");
  EXPECT_GE(find("10. 现场复盘确认 -> 根据表格核对"), 0);
  EXPECT_GE(find("             重要提示"), 0);
  EXPECT_GE(find("● 文件占用：关闭所有Excel文件"), 0);
  EXPECT_GE(find("             技术支持"), 0);
  EXPECT_GE(find("官方网站：http://localhost/"), 0);
  EXPECT_GE(find("更新日期：2025-09-25"), 0);
  const int last = find("       祝您盘点工作顺利！");
  ASSERT_GT(last, 0);
  EXPECT_EQ(static_cast<int>(lines.size()), last + 4);
}

TEST(ManualText, EveryLineEndsInCrLfAndTheTextEndsInThreeBreaks) {
  const std::string text = gui::生成说明内容("localhost");
  EXPECT_EQ(text.rfind("\r\n\r\n          澜禾-E店通 盘点表格处理管理系统\r\n", 0), 0u);
  const std::string ending = std::string(46, '=') + "\r\n\r\n\r\n";
  ASSERT_GE(text.size(), ending.size());
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
  EXPECT_EQ(text.find('\n') - 1, text.find('\r'));
  std::size_t bareBreaks = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ++bareBreaks;
  }
  EXPECT_EQ(bareBreaks, 0u);
}

}  // namespace

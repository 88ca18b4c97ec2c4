/*
 * Builds the user manual as an ordered list of text lines, using a small builder that collects
 * plain lines, framed sections and '=' banners and hands them all out at the end. 生成说明行 fills the
 * builder in a fixed order: title, overview, seven framed step sections, then banners for the
 * workflow, the tips and support. 生成说明内容 joins those lines into one text. Each framed row passes
 * its content through padToColumns with kBoxInnerColumns, so every row sits between the same two
 * '|' columns.
 */
#include "app/gui/manual_text.h"

#include <initializer_list>

#include "app/gui/text_columns.h"

namespace gui {

namespace {

// Columns between a frame's two marks; with the two-space indent and the marks, a row spans 2 + 1
// + 44 + 1 = 48 columns.
constexpr int kBoxInnerColumns = 44;
// Width of every '=' rule, including the one under the title.
constexpr int kBannerColumns = 46;

class ManualBuilder {
 public:
  // The default empty text gives a blank line.
  void line(std::string text = {}) { lines_.push_back(std::move(text)); }
  void lines(std::initializer_list<const char*> texts) {
    for (const char* text : texts) line(text);
  }

  // The title sits between two rules of 46 '='.
  void banner(const std::string& title) {
    const std::string rule(kBannerColumns, '=');
    line(rule);
    line(title);
    line(rule);
  }

  // A heading, then the contents inside a frame of "+", "-" and "|", then an empty line.
  void section(const char* heading, std::initializer_list<const char*> contents) {
    // "  +", 44 '-', "+": 48 characters, the same span as a framed content row.
    const std::string border = "  +" + std::string(kBoxInnerColumns, '-') + "+";
    line(heading);
    line(border);
    for (const char* content : contents)
      line("  |" + padToColumns(content, kBoxInnerColumns) + "|");
    line(border);
    line();
  }

  // Moves the lines out and leaves the vector moved-from, so take is called once, after the last
  // line.
  std::vector<std::string> take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> 生成说明行(const std::string& webHost) {
  ManualBuilder m;
  m.line();
  m.line();
  m.line("          澜禾-E店通 盘点表格处理管理系统");
  m.line("                        使用说明书");
  m.line(std::string(kBannerColumns, '='));
  m.line();

  m.lines({"【软件概述】", "  本系统专为澜禾门店盘点流程设计，实现盘点数据的自动化处理，",
           "  大幅提升盘点效率和准确性，减少人工操作错误。", ""});

  m.section("■ 第一步：生成盘点文件夹",
            {" 操作步骤：", " 1.选择门店名称", "   -预设门店：星港机场店等",
             "   -自定义门店：输入门店名称", " 2.点击生成盘点文件夹按钮",
             " 3.选择是否创建桌面快捷方式", "", " 生成文件夹结构：", " D:\\门店名称 日期 盘点\\",
             " +--系统导出\\", " |   +--预盘单\\", " |   +--存货盘点单\\", " +--处理结果\\",
             "     +--预盘单仓库总和\\", "     +--存货盘点单总和\\", "     +--软件运行日志.txt"});
  m.section("■ 第二步：预盘单合并处理",
            {" 准备工作：", " 1.打开思迅-E店通系统", " 2.进入：仓库->盘点业务->预盘单",
             " 3.导出所有预盘单为Excel文件", " 4.保存到系统导出\\预盘单文件夹", "", " 操作步骤：",
             " 1.确认文件已导出完成", " 2.点击预盘单合并处理按钮", " 3.等待系统自动合并处理完成",
             " 4.查看预盘单仓库总和.xls文件"});
  m.section("■ 第三步：生成电子货架表",
            {" 准备工作：", " 1.在E店通中进入存货盘点单", " 2.打开所有存货盘点单",
             " 3.逐个导出为Excel文件", " 4.保存到存货盘点单文件夹", "", " 操作步骤：",
             " 1.确认文件已导出", " 2.点击生成电子货架表按钮", " 3.等待系统处理完成",
             " 4.查看电子货架表.xlsx文件"});
  m.section(
      "■ 第四步：盘点差异表处理",
      {" 操作步骤：", " 先从E店通导出盘点报表-盘点差异.xls", " 1.点击盘点差异处理按钮",
       " 2.系统自动处理差异数据并生成：", "   -初盘-复查打印表.xls", "   -复盘单导入做单货号.txt",
       " 3.选择是否立即打印复查表", " 4.货号文件用于复盘单导入"});
  m.section("■ 第五步：复盘差异处理",
            {" 操作步骤：", " 先从E店通导出盘点报表-复盘差异.xls", " 1.点击复盘差异处理按钮",
             " 2.系统处理复盘差异数据", " 3.生成复盘差异异常打印表.xls",
             " 4.选择是否立即打印差异表", " 5.核对初盘与复盘的数量差异"});
  m.section("■ 第六步：盘点结束自查处理",
            {" 操作步骤：", " 先从E店通系统导出差异处理单和上次差异处理单", " 1.点击自查处理按钮",
             " 2.系统生成最终自查报表", " 3.生成自查提供打印表.xls", " 4.选择是否立即打印最终报表",
             " 5.包含完整盈亏分析和原因说明"});
  m.section("■ 第七步：打包盘点文件",
            {" 操作步骤：", " 1.点击打包盘点文件按钮", " 2.选择保存位置（默认D盘）",
             " 3.系统自动打包所有结果文件", " 4.生成门店盘点.zip压缩包", " 5.选择是否发送到盘点群",
             " 6.包含所有报表和日志文件"});

  m.banner("             标准操作流程");
  m.line();
  m.lines({"【初盘阶段】", "1. 生成盘点文件夹 -> 第一步", "2. 导出预盘单 -> E店通操作",
           "3. 合并预盘单 -> 第二步", "4. 导出存货盘点单 -> E店通操作",
           "5. 生成电子货架表 -> 第三步", "6. 导出盘点报表-盘点差异.xls文件",
           "7. 处理初盘差异 -> 第四步", ""});
  m.lines({"【复盘阶段】", "8. 导出盘点报表-复盘差异.xls文件", "9. 处理复盘差异 -> 第五步",
           "10. 现场复盘确认 -> 根据表格核对", ""});
  m.lines({"【总结阶段】", "11. 导出差异处理单和上次差异处理单两个文件",
           "12. 生成自查报表 -> 第六步", "13. 打包所有文件 -> 第七步",
           "14. 发送盘点结果 -> 提交给总部", ""});

  m.banner("             重要提示");
  m.line();
  m.lines({"★ 操作规范：", "● 严格按照顺序执行各步骤", "● 操作前确保所有Excel文件已关闭",
           "● 不要修改软件生成的文件夹结构", ""});
  m.lines({"★ 文件管理：", "● 定期备份重要的盘点数据", "● 确保D盘有足够的存储空间", ""});
  m.lines({"★ 时间安排：", "● 初盘阶段：2-3小时", "● 复盘阶段：1-2小时", "● 总结阶段：30分钟", ""});
  m.lines({"★ 常见问题：", "● 权限错误：以管理员身份运行", "● 文件占用：关闭所有Excel文件",
           "● 处理失败：查看日志文件", ""});

  m.banner("             技术支持");
  m.line();
  m.line("技术支援：澜禾门店信息部");
  m.line("联系电话：见门店通讯录");
  m.line("官方网站：http://" + webHost + "/");
  m.line("服务时间：盘点期间全天");
  m.line();

  m.lines({"版本信息：", "软件版本：1.0", "更新日期：2025-09-25", "适用系统：Windows 10/11", ""});

  m.banner("       祝您盘点工作顺利！");
  m.line();
  m.line();
  return m.take();
}

// Every line, blank ones included, gets CR LF, so the text ends with CR LF; the closing banner
// rule and the two empty lines end it as "\r\n\r\n\r\n".
std::string 生成说明内容(const std::string& webHost) {
  std::string text;
  for (const std::string& line : 生成说明行(webHost)) text += line + "\r\n";
  return text;
}

}  // namespace gui

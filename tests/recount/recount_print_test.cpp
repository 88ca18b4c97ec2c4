// Step 5 answered Yes: the exception sheet printed (into PDF files here), or the failure path
// when no printer can be reached.

#include <gtest/gtest.h>

#include "platform/printing/qt_print_service.h"
#include "steps/recount/recount_step.h"
#include "tests/printing/pdf_probe.h"
#include "tests/printing/qt_app.h"
#include "tests/recount/recount_fixture.h"

namespace {

using workbench::MessageAnswer;
using workbench::MessageIcon;
using workbench::StepOutcome;

// Sets up the print branch: creates the QApplication and answers Yes to the box titled 完成 so the
// step goes on to print; the destructor clears kPdfDirVariable so a folder set in one test is not
// used by later ones.
class RecountPrintTest : public RecountFixture {
 protected:
  RecountPrintTest() {
    printing::testing::ensureQtApplication();
    ui.answersByTitle["完成"] = MessageAnswer::Yes;
  }
  ~RecountPrintTest() override { qunsetenv(printing::kPdfDirVariable); }

  // Every file in pdfFolder, or none when the print service never created the folder.
  std::vector<fs::path> pdfs() const {
    std::vector<fs::path> files;
    if (!fs::exists(pdfFolder)) return files;
    for (const auto& entry : fs::directory_iterator(pdfFolder)) files.push_back(entry.path());
    return files;
  }

  // Lies under the fixture's temporary folder and need not exist until a PDF is written there.
  fs::path pdfFolder = temporary / "pdf";
};

TEST_F(RecountPrintTest, YesPrintsOnePageWideWithTitleAndHeaderOnEveryPage) {
  printing::QtPrintService printer;
  // The step prints through this stack object, which lives until the test ends.
  platform.printer = &printer;
  qputenv(printing::kPdfDirVariable, QByteArray::fromStdString(pdfFolder.string()));
  // A report of 150 items, long enough for at least three A4 pages.
  putInputs("长-盘点报表-复盘差异.xls");

  EXPECT_EQ(steps::复盘差异处理(run), StepOutcome::Done);
  const auto lines = entries();
  ASSERT_GE(lines.size(), 4u);
  // The run ends with the save, the choice to print and the two clean-up entries.
  EXPECT_EQ(
      std::vector<std::string>(lines.end() - 4, lines.end()),
      (std::vector<std::string>{"[INFO] 文件保存成功: " + outputPath(), "[INFO] 用户选择立即打印",
                                "[INFO] 清理Excel进程完成", "[INFO] 对象清理完成"}));
  EXPECT_EQ(countLevel("SUCCESS"), 0);
  EXPECT_EQ(countLevel("ERROR"), 0);
  EXPECT_EQ(ui.yieldCount, 1);
  EXPECT_TRUE(ui.openedWorkbooks.empty());
  // boxes[0] is the question answered Yes; boxes[1] confirms the print job.
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].icon, MessageIcon::Information);
  EXPECT_EQ(ui.boxes[1].title, "打印");
  EXPECT_EQ(ui.boxes[1].text, "打印任务已发送！");
  EXPECT_TRUE(fs::exists(outputHost()));

  const auto files = pdfs();
  ASSERT_EQ(files.size(), 1u);
  const QString pdf = QString::fromStdString(files[0].string());
  const int pages = printing::testing::pdfPageCount(pdf);
  ASSERT_GE(pages, 3);  // 150 items on A4
  if (!printing::testing::havePoppler()) GTEST_SKIP() << "pdftotext is not installed";
  // Every page is checked, since the title rows and footer must repeat on each.
  for (int page = 1; page <= pages; ++page) {
    const QString text = printing::testing::pdfPageText(pdf, page);
    using printing::testing::containsText;
    // Rows 1 and 2 on every page, and every column from A to M: one page wide. (Texts that
    // wrap inside their cells come out of the PDF in pieces, so the checks take short ones.)
    EXPECT_TRUE(containsText(text, QStringLiteral("复盘后与（初盘）数量有差异-打印复查表")))
        << "page " << page;
    EXPECT_TRUE(containsText(text, QStringLiteral("序号"))) << "page " << page;
    EXPECT_TRUE(containsText(text, QStringLiteral("差异数量"))) << "page " << page;
    EXPECT_TRUE(containsText(text, QStringLiteral("备注"))) << "page " << page;
    EXPECT_TRUE(containsText(text, QStringLiteral("复查人:"))) << "page " << page;
    EXPECT_TRUE(containsText(text, QString("页共%1页").arg(pages))) << "page " << page;
  }
  // The last item is on the last page.
  EXPECT_TRUE(printing::testing::containsText(printing::testing::pdfPageText(pdf, pages),
                                              QStringLiteral("商品150")));
}

TEST_F(RecountPrintTest, YesWithoutAPrinterTakesTheFailurePathAndKeepsTheSavedSheet) {
  // platform.printer stays unset, so answering Yes cannot reach a printer and the step fails after
  // saving.
  putInputs();  // no print service installed
  EXPECT_EQ(steps::复盘差异处理(run), StepOutcome::Failed);
  ASSERT_EQ(ui.boxes.size(), 2u);
  const auto& box = ui.boxes[1];
  EXPECT_EQ(box.icon, MessageIcon::Error);
  EXPECT_EQ(box.title, "错误");
  EXPECT_EQ(box.text.rfind("发生错误：", 0), 0u) << box.text;
  EXPECT_NE(box.text.find("打印机"), std::string::npos) << box.text;
  const auto lines = entries();
  ASSERT_GE(lines.size(), 3u);
  // The error entry repeats the box text and comes just before the two clean-up entries.
  EXPECT_EQ(lines[lines.size() - 3], "[ERROR] 复盘差异处理失败: " + box.text);
  EXPECT_EQ(lines[lines.size() - 2], "[INFO] 清理Excel进程完成");
  EXPECT_EQ(lines.back(), "[INFO] 对象清理完成");
  EXPECT_FALSE(logged("[INFO] 用户选择立即打印"));
  // The sheet saved before the print attempt is left in place.
  EXPECT_TRUE(fs::exists(outputHost()));
}

}  // namespace

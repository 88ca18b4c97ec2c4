/*
 * Tests of the Excel instance guard that steps use. Its after-finish callback must run once on
 * each path that started or explicitly ended the instance, even when ended twice or unwound by an
 * exception. It must not run when a step returns before starting or hands the instance to the
 * user. A second test checks that a started instance is hidden, silent and without screen
 * updating, optionally in manual calculation, and that handing it over restores visible, alerting,
 * automatic settings.
 */
#include "steps/common/excel_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "tests/steps/step_fixture.h"

namespace {

class ExcelGuardTest : public StepFixture {};

// Each way a step leaves its instance, and whether the end ran (and how often).
TEST_F(ExcelGuardTest, TheEndRunsOnceOnEveryPathButTheHandOver) {
  struct Case {
    const char* path;
    std::function<void(steps::Excel实例守卫&)> step;
    int ends;
  };
  const Case cases[] = {
      {"early return after the start", [](auto& guard) { guard.启动(); }, 1},
      {"ended by the step, then returns",
       [](auto& guard) {
         guard.启动();
         guard.结束();
         guard.结束();
       },
       1},
      {"failure unwinds past it",
       [](auto& guard) {
         guard.启动();
         throw std::runtime_error("坏了");
       },
       1},
      {"failure path before the start", [](auto& guard) { guard.结束(); }, 1},
      {"returns before the start", [](auto&) {}, 0},
      {"hands the sheet to the user",
       [](auto& guard) {
         guard.启动();
         guard.交给用户();
       },
       0},
  };
  for (const auto& c : cases) {
    int ends = 0;
    try {
      // The guard is built inside the try block, so its destructor runs while a thrown error
      // unwinds; the callback counts each finish.
      steps::Excel实例守卫 guard(run, {.收尾之后 = [&ends] { ++ends; }});
      c.step(guard);
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ends, c.ends) << c.path;
  }
}

TEST_F(ExcelGuardTest, StartsHiddenWithoutAlertsAndHandsOverVisibleWithSettingsBack) {
  steps::Excel实例守卫 guard(run, {.手动计算 = true, .收尾 = steps::实例收尾::恢复设置后释放});
  auto& excel = guard.启动();
  EXPECT_FALSE(excel.Visible());
  EXPECT_FALSE(excel.DisplayAlerts());
  EXPECT_FALSE(excel.ScreenUpdating());
  EXPECT_EQ(excel.Calculation(), sheetapp::XlCalculation::xlCalculationManual);
  EXPECT_EQ(entries().back(), "[INFO] Excel应用程序对象创建成功");

  guard.交给用户();
  EXPECT_TRUE(excel.Visible());
  EXPECT_TRUE(excel.DisplayAlerts());
  EXPECT_TRUE(excel.ScreenUpdating());
  EXPECT_EQ(excel.Calculation(), sheetapp::XlCalculation::xlCalculationAutomatic);
}

}  // namespace

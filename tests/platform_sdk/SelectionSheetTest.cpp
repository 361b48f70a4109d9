// The remembered-account and document-type sheets: heights, reuse ids,
// removal in the facade's own list, choosing and dismissing.
#include <gtest/gtest.h>

#include <cmath>

#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/Window.h"
#include "platform_sdk/Model/AccountSelector/QLAccountSelector.h"
#include "platform_sdk/View/UITableViewCell/QLAccountTableCell.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

// Each test works with a visible 320 by 568 window, the shared facade's userList as the data
// behind the account sheet, and a stepped clock that moves only through pass().
class SelectionSheetTest : public PlatformTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, so the window is created in an environment that is already
    // prepared.
    PlatformTest::SetUp();
    window = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
  }
  void remember(const std::vector<std::string>& names) {
    // The whole list is replaced, and its entries carry no "deleted" mark, so a test starts with
    // every name present.
    QLDict list = QLDict::array();
    for (const auto& name : names) list.push_back({{"username", name}});
    quorlaPlatform::sharedPlatform()->userList = list;
  }
  // Sixty refreshes make a second: 0.3 gives 18 and 0.35 gives 21. Rounding keeps a product just
  // under a whole number from losing a refresh.
  void pass(double seconds) { hostkit::RunLoop::main().stepRefreshes(static_cast<int>(std::lround(seconds * 60))); }
  QLAccountTableCell* row(QLSelectionSheet& sheet, size_t index) {
    // Null when the table has no cell at that index or one of another class, so tests check the
    // result where that could happen.
    return dynamic_cast<QLAccountTableCell*>(sheet.accountTable->cellForRow({0, index}));
  }

  // Declared before the window, so it is destroyed after it and outlasts anything the window still
  // animates.
  testsupport::SteppedClock clock;
  std::shared_ptr<hostkit::Window> window;
};

TEST_F(SelectionSheetTest, HeightsCountEveryEntryWithinTheFrame) {
  struct Case {
    size_t entries;
    // The height is 44 for each entry plus 89, at most the frame's 400: three entries give 221,
    // while twenty would need 969 and get 400. The sheet is centred in the frame, so a height of
    // 221 starts at 100 + 179 / 2 = 189.5.
    double height, top;
  } cases[] = {{0, 89, 100 + (400 - 89) / 2.0}, {1, 133, 100 + (400 - 133) / 2.0}, {3, 221, 100 + (400 - 221) / 2.0},
               {20, 400, 100}};
  for (const Case& c : cases) {
    // The same name is repeated on purpose of the count: duplicates are not merged, and each gets
    // its row.
    remember(std::vector<std::string>(c.entries, "a@b.com"));
    auto sheet = QLAccountSelector::initWithFrame({0, 100, 320, 400});
    EXPECT_EQ(sheet->backView->frame().height, c.height) << c.entries;
    EXPECT_EQ(sheet->backView->frame().y, c.top) << c.entries;
    // For three entries the table is 221 - 89 = 132 high, exactly three rows, and the footer takes
    // the last 44 points from 177 on.
    EXPECT_EQ(sheet->accountTable->frame().height, c.height - 89);
    EXPECT_EQ(sheet->footerView->frame().y, c.height - 44);
  }
}

TEST_F(SelectionSheetTest, RowsMarkTheChosenNameAndOnlyTheLastHasTheFullRule) {
  quorlaPlatform::sharedPlatform()->isShowQL = true;
  remember({"amy@x.com", "bob@x.com", "cat@x.com"});
  auto sheet = QLAccountSelector::initWithFrame({0, 0, 320, 568});
  EXPECT_EQ(sheet->titleLabel->text(), "选择沃岚账号");
  // Set before the sheet is shown, since the rows decide on their check icon when they are built.
  sheet->selectedAccount = "bob@x.com";
  sheet->showInView(*window);
  ASSERT_NE(row(*sheet, 2), nullptr);
  EXPECT_EQ(row(*sheet, 0)->reuseIdentifier(), "accountCell");
  // The last row has a reuse id of its own because its rule starts at 0 instead of 10; sharing one
  // id could bring back a cell with the wrong rule.
  EXPECT_EQ(row(*sheet, 2)->reuseIdentifier(), "accountCellend");
  EXPECT_EQ(row(*sheet, 2)->endLine->frame().x, 0);
  EXPECT_EQ(row(*sheet, 0)->endLine->frame().x, 10);
  EXPECT_TRUE(row(*sheet, 0)->selectedIcon->isHidden());
  EXPECT_FALSE(row(*sheet, 1)->selectedIcon->isHidden());
  EXPECT_EQ(row(*sheet, 1)->deletButton->tag(), 4236);
  // The chosen row's label gives up another 44 points, 232 against 276, to make room for the check
  // icon.
  EXPECT_EQ(row(*sheet, 1)->accountLabel->frame().width, 320 - 88);
  EXPECT_EQ(row(*sheet, 0)->accountLabel->frame().width, 320 - 44);
  // The check icon stays at the right edge of the row.
  EXPECT_EQ(row(*sheet, 1)->selectedIcon->frame().x, 320 - 30);
}

TEST_F(SelectionSheetTest, RemovingMarksTheFacadesListCollapsesTheRowAndKeepsTheSheet) {
  remember({"amy@x.com", "bob@x.com"});
  auto sheet = QLAccountSelector::initWithFrame({0, 0, 320, 568});
  std::vector<std::string> removed;
  // The sheet is captured by reference; a copy of the shared pointer inside its own block would
  // keep the sheet alive for good.
  sheet->deleteBlock = [&removed, &sheet](const std::string& name) {
    // The entry is marked before the block hears of it.
    EXPECT_EQ(sheet->userList()[1].value("deleted", ""), "1");
    removed.push_back(name);
  };
  sheet->showInView(*window);
  pass(0.3);
  ASSERT_TRUE(hostkit::UiDriver::tap(*row(*sheet, 1)->deletButton));
  EXPECT_EQ(removed, std::vector<std::string>{"bob@x.com"});
  // The entry is marked, not erased, so the indexes of the other entries stay as they were.
  EXPECT_EQ(quorlaPlatform::sharedPlatform()->userList[1]["deleted"], "1");
  EXPECT_EQ(sheet->accountTable->lastRowAnimation(), hostkit::RowAnimation::Top);
  auto* gone = sheet->accountTable->cellForRow({0, 1});
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(gone->reuseIdentifier(), "deleted");
  EXPECT_EQ(gone->frame().height, 0);
  // The open sheet keeps its height of 177 although one row has collapsed to nothing.
  EXPECT_EQ(sheet->backView->frame().height, 2 * 44 + 89);
  EXPECT_EQ(sheet->backControl->superview(), window.get());

  // A new sheet on the same list: the removed entry keeps its index, shows no
  // row, and the last visible row has the inset rule.
  auto next = QLAccountSelector::initWithFrame({0, 0, 320, 568});
  next->showInView(*window);
  // Still 177: a marked entry goes on counting towards the height.
  EXPECT_EQ(next->backView->frame().height, 2 * 44 + 89);
  // The full-width rule belongs to the last index, which the removed entry still holds, so row 0
  // keeps the inset of 10.
  EXPECT_EQ(row(*next, 0)->endLine->frame().x, 10);
  EXPECT_EQ(next->accountTable->cellForRow({0, 1})->frame().height, 0);
}

TEST_F(SelectionSheetTest, ChoosingCallsTheBlockBeforeTheFadeAndABackdropTapChoosesNothing) {
  remember({"amy@x.com", "bob@x.com"});
  auto sheet = QLAccountSelector::initWithFrame({0, 0, 320, 568});
  std::vector<std::string> chosen;
  // The block reaches the sheet through its argument, so it needs no capture of it. The backdrop
  // still being in the window shows that the choice is reported before the sheet goes.
  sheet->selectionBlock = [&chosen](QLAccountSelector& shown) {
    EXPECT_NE(shown.backControl->superview(), nullptr);
    chosen.push_back(shown.selectedAccount);
  };
  sheet->showInView(*window);
  EXPECT_EQ(sheet->backView->presentedAlpha(), 0);
  pass(0.3);
  EXPECT_EQ(sheet->backControl->backgroundColor().alpha, 0.5);
  EXPECT_EQ(sheet->backView->presentedAlpha(), 1);
  ASSERT_TRUE(sheet->accountTable->tapRow({0, 0}));
  EXPECT_EQ(chosen, std::vector<std::string>{"amy@x.com"});
  pass(0.35);
  EXPECT_EQ(sheet->backControl->superview(), nullptr);

  auto second = QLAccountSelector::initWithFrame({0, 0, 320, 568});
  second->selectionBlock = [&chosen](QLAccountSelector&) { chosen.push_back("again"); };
  second->showInView(*window);
  pass(0.3);
  // This tap closes the sheet without calling selectionBlock, so chosen keeps the single entry
  // from the first sheet.
  ASSERT_TRUE(hostkit::UiDriver::tap(*second->footerView));
  pass(0.35);
  EXPECT_EQ(second->backControl->superview(), nullptr);
  EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(SelectionSheetTest, TheDocumentSheetReportsItsOnlyType) {
  auto sheet = QLZhenjianSelector::initWithFrame({0, 0, 320, 568});
  EXPECT_EQ(sheet->backView->frame().height, 133);
  EXPECT_EQ(sheet->titleLabel->text(), "选择证件类型");
  // Both values start out different from the expected ones, so the tap has to overwrite them for
  // the checks below to pass.
  sheet->zhenjianType = "护照";
  sheet->zhengjianTag = 5;
  int calls = 0;
  sheet->selectionBlock = [&calls](QLZhenjianSelector&) { ++calls; };
  sheet->showInView(*window);
  ASSERT_NE(row(*sheet, 0), nullptr);
  EXPECT_EQ(row(*sheet, 0)->reuseIdentifier(), "accountCellend");
  EXPECT_TRUE(row(*sheet, 0)->deletButton->isHidden());
  EXPECT_FALSE(row(*sheet, 0)->selectedIcon->isHidden());  // every type row shows the check
  ASSERT_TRUE(sheet->accountTable->tapRow({0, 0}));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sheet->zhenjianType, "身份证");
  EXPECT_EQ(sheet->zhengjianTag, 0u);
}

}  // namespace

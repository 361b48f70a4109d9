// The ticket screens end to end against the local customer-service paths:
// my tickets page by page, the progress query by code, and the detail rows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLMyserviceViewController.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLOrderScheduleCell.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLOrderScheduleViewController.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLQueryOrderViewController.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLCreateAppealViewController.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLServiceFormViewController.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "tests/platform_sdk/ScreenFixture.h"

namespace {

using hostkit::IndexPath;
using hostkit::TableView;

// Tickets are planted on the local server through its control calls, a real screen is shown on top
// of a plain one, and the test then taps or scrolls. Results are read from two sides: the cells
// and labels on the screen, and the request log of the server. Replies to taps and scrolls arrive
// while idle() runs, so a check placed before it sees the screen still waiting.
class TicketScreens : public ScreenTest {
 protected:
  // `count` tickets of the player, the first `unread` of them not yet seen.
  void seedTickets(const std::string& player, int count, int unread = 0) {
    // The tickets carry no code of their own; the server numbers them in this order, starting at
    // QL00000001. With a count of 3 and unread 1, just the first is unread.
    nlohmann::json appeals = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
      appeals.push_back({{"username", player}, {"type", "充值问题"}, {"unread", i < unread}});
    server.control("seed_appeals", {{"appeals", appeals}});
  }
  std::shared_ptr<QLMyserviceViewController> openMyTickets() {
    auto screen = std::make_shared<QLMyserviceViewController>();
    showStack({opener, screen});
    return screen;
  }
  // The pages in the order they were asked for; a page asked for twice appears twice, which is how
  // the retry test sees it.
  std::vector<std::string> pagesSent() {
    std::vector<std::string> pages;
    for (const QLDict& form : sent("api/getMyAppeals")) pages.push_back(form.value("page", ""));
    return pages;
  }
  // The target as it arrived, for example "//api/getMyAppeals" with both slashes, where the "path"
  // value of the same entry has none in front.
  std::vector<std::string> receivedTargets() {
    std::vector<std::string> targets;
    for (const auto& entry : server.requests()) targets.push_back(entry.value("received", ""));
    return targets;
  }
  // Files a feedback appeal through the form's own submit, as whoever is signed in (or nobody); its code.
  std::string fileFeedback() {
    // The form is put on screen before the submit, as it would be for a player. If the submit does
    // not lead to the result screen, the code comes back empty, so callers must check for that
    // before they use it.
    auto form = std::make_shared<QLServiceFormViewController>();
    form->formType = "10";
    form->inputInfo = {{"content", "登录后黑屏"}};
    showStack({opener, form});
    form->clickSubmit();
    idle();
    auto* submitted = dynamic_cast<QLCreateAppealViewController*>(shownScreen());
    return submitted ? submitted->appealCode.value_or("") : "";
  }
  // The code and type columns of every ticket row.
  static std::vector<std::pair<std::string, std::string>> ticketsShown(QLMyserviceViewController& screen) {
    // Runs over the tickets held, not over the table's rows, so a load-more row is left out. A row
    // without a ticket cell is skipped and shows up as a shorter list in the comparison.
    std::vector<std::pair<std::string, std::string>> rows;
    for (size_t row = 0; row < screen.listArray.size(); ++row) {
      auto* cell = dynamic_cast<QLMyServiceTableViewCell*>(screen.listTable->cellForRow({0, row}));
      if (cell) rows.emplace_back(cell->appealNumberLabel->text(), cell->problemLabel->text());
    }
    return rows;
  }
  // Title and content of the rows in table order. The count comes from the table itself, so an
  // extra or missing row is noticed too.
  static std::vector<ql::TicketRow> rowsShown(QLOrderScheduleViewController& detail) {
    std::vector<ql::TicketRow> rows;
    for (size_t i = 0; i < detail.tableView->numberOfRows(0); ++i) {
      auto* cell = dynamic_cast<QLOrderScheduleCell*>(detail.tableView->cellForRow({0, i}));
      if (cell) rows.emplace_back(cell->titleLabel->text(), cell->contentLabel->text());
    }
    return rows;
  }

  std::shared_ptr<hostkit::ViewController> opener = std::make_shared<hostkit::ViewController>();
};

// A full page of ten counts as a sign that more may follow, so exactly ten tickets give 11 rows. A
// refusal or a lost reply looks like an empty list, with no toast, even though four tickets exist.
TEST_F(TicketScreens, TheFirstPageShowsItsTicketsOrTheEmptyText) {
  struct Case {
    const char* name;
    int tickets;
    nlohmann::json failure;  // forced reply for the first page, or null
    size_t rows;             // ticket rows plus a load-more row
    bool loadMore;
  };
  const Case cases[] = {
      {"three", 3, nullptr, 3, false},
      {"exactly ten", 10, nullptr, 11, true},
      {"none", 0, nullptr, 0, false},
      {"refused", 4, {{"result", false}}, 0, false},
      {"no reply", 4, {{"drop", true}}, 0, false},
  };
  int player = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "p" + std::to_string(++player) + "@x.cn";
    signIn(name);
    seedTickets(name, c.tickets);
    if (!c.failure.is_null()) server.force("api/getMyAppeals", c.failure);
    // The log is cleared after the set-up and before the screen opens, so the single "1" below
    // belongs to this case.
    server.control("clear_log");
    auto screen = openMyTickets();
    // Must stop the test when it fails, since front() on the next line needs at least one request.
    ASSERT_EQ(pagesSent(), std::vector<std::string>{"1"});
    const QLDict body = sent("api/getMyAppeals").front();
    EXPECT_EQ(body.value("username", ""), name);
    EXPECT_EQ(body.value("limit", ""), "10");
    EXPECT_EQ(body.value("uid", ""), "1");
    // The table and the empty text take turns: exactly one of them is visible.
    const bool empty = c.rows == 0;
    EXPECT_EQ(screen->listTable->isHidden(), empty);
    EXPECT_EQ(screen->nonOrdersLabel->isHidden(), !empty);
    EXPECT_EQ(screen->nonOrdersLabel->text(), "您还没有提交任何客服工单");
    if (!empty) {
      EXPECT_EQ(screen->listTable->numberOfRows(0), c.rows);
    }
    EXPECT_EQ(screen->hasMoreCell, c.loadMore);
    EXPECT_TRUE(toasts().empty());
  }
}

// Checks the columns cell by cell, and the line under each row: it starts at 10 between rows and
// at 0 under the last one, so that the list closes with a full line.
TEST_F(TicketScreens, ThreeTicketsDrawTheirColumnsAndMarkTheLastRow) {
  signIn("amy@x.cn");
  seedTickets("amy@x.cn", 3, 1);
  auto screen = openMyTickets();
  ASSERT_EQ(screen->listTable->numberOfRows(0), 3u);
  std::vector<std::string> codes;
  for (size_t row = 0; row < 3; ++row) {
    auto* cell = dynamic_cast<QLMyServiceTableViewCell*>(screen->listTable->cellForRow({0, row}));
    ASSERT_NE(cell, nullptr);
    codes.push_back(cell->appealNumberLabel->text());
    EXPECT_EQ(cell->problemLabel->text(), "充值问题");
    EXPECT_EQ(cell->statusLabel->text(), "处理中");
    EXPECT_EQ(cell->endLine->frame().x, row == 2 ? 0 : 10) << "row " << row;
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"QL00000001", "QL00000002", "QL00000003"}));
  EXPECT_EQ(screen->accountLabel->text(), "amy@x.cn");
}

// A ticket is listed to the account that filed it alone, its type by the
// form's name; one filed signed out (the client still sending its last
// session) is in nobody's list, and its code still finds it.
TEST_F(TicketScreens, ATicketIsListedOnlyToTheAccountThatFiledIt) {
  signIn("amy@x.cn");
  const std::string amys = fileFeedback();
  platform.logout();
  const std::string nobodys = fileFeedback();
  // fileFeedback gives an empty code on failure; going on with it would compare empty texts and
  // look up a ticket that was not filed.
  ASSERT_FALSE(amys.empty());
  ASSERT_FALSE(nobodys.empty());

  const struct {
    const char* player;
    std::vector<std::pair<std::string, std::string>> rows;
  } cases[] = {{"amy@x.cn", {{amys, "意见反馈"}}}, {"bob@x.cn", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.player);
    signIn(c.player);
    auto screen = openMyTickets();
    EXPECT_EQ(ticketsShown(*screen), c.rows);
    // Amy has a row and so no empty text; for bob it is the other way round.
    EXPECT_EQ(screen->nonOrdersLabel->isHidden(), !c.rows.empty());
  }

  // Bob is the one signed in by now. The ticket that was in neither list still opens for him by
  // its code, so the lookup does not depend on the account.
  auto query = std::make_shared<QLQueryOrderViewController>();
  showStack({opener, query});
  ASSERT_TRUE(type(*query->orderTextFiedld, nobodys));
  ASSERT_TRUE(tapText("查询"));
  idle();
  auto* detail = dynamic_cast<QLOrderScheduleViewController*>(shownScreen());
  ASSERT_NE(detail, nullptr);
  // at() throws when there are no rows, which fails the test and does not read past the end.
  EXPECT_EQ(rowsShown(*detail).at(0), ql::TicketRow("工单号", nobodys));
}

TEST_F(TicketScreens, ColumnsOnAPhonePanelKeepTheStatusTenPointsFromTheEdge) {
  // Every character 10 points: code 180, type 60, status 30 on a 320 panel.
  hostkit::TextMeasure::setMetric(std::make_shared<hostkit::FixedAdvanceMetric>(10, 18));
  signIn("amy@x.cn");
  seedTickets("amy@x.cn", 1);
  auto screen = openMyTickets();
  ASSERT_EQ(screen->topBarView->bounds().width, 320);
  // cellSize is optional, so its presence is checked before it is dereferenced.
  ASSERT_TRUE(screen->cellSize);
  // The space left is shared by two gaps: 320 less 10 at each edge, less 180, 60 and 30, leaves
  // 30, so 15 each. The type then starts at 10 + 180 + 15 = 205 and the status at 205 + 60 + 15 =
  // 280, ending at 310.
  EXPECT_EQ(screen->cellSize->gap, 15);
  EXPECT_EQ(screen->cellSize->typeX, 205);
  EXPECT_EQ(screen->cellSize->statusX, 280);
  EXPECT_EQ(screen->cellSize->width, 320);
  EXPECT_EQ(screen->statusTextLabel->frame().x, 280);
  EXPECT_EQ(screen->statusTextLabel->frame().x + screen->statusTextLabel->frame().width, 310);
  EXPECT_EQ(screen->questionTextLabel->frame().x, 205);
  EXPECT_EQ(screen->appealTextLabel->frame().width, 180);
  auto* cell = dynamic_cast<QLMyServiceTableViewCell*>(screen->listTable->cellForRow({0, 0}));
  ASSERT_NE(cell, nullptr);
  // The rows must use the same positions as the headings, or the columns would not line up.
  EXPECT_EQ(cell->statusLabel->frame().x, screen->statusTextLabel->frame().x);
  EXPECT_EQ(cell->problemLabel->frame().x, screen->questionTextLabel->frame().x);
  EXPECT_EQ(screen->waveLineImageView->image(), QLBaseViewController::getImage("img_waveline_320").value_or(""));
}

TEST_F(TicketScreens, TenAndFourLoadTheSecondPageWhenTheLoadMoreRowShows) {
  signIn("amy@x.cn");
  seedTickets("amy@x.cn", 14);
  auto screen = openMyTickets();
  // Ten tickets and the load-more row, which therefore has index 10.
  ASSERT_EQ(screen->listTable->numberOfRows(0), 11u);
  EXPECT_EQ(pagesSent(), std::vector<std::string>{"1"}) << "the load-more row is still below the fold";
  screen->listTable->scrollToRow({0, 10}, hostkit::ScrollPosition::Bottom, false);
  // Checked before idle(), while page 2 is still on its way; afterwards the indicator must have
  // stopped.
  EXPECT_TRUE(screen->activityiIndicator->isAnimating());
  EXPECT_FALSE(screen->activityiIndicator->isHidden());
  idle();
  EXPECT_EQ(pagesSent(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(screen->pageNumber, 2);
  // The second page brought four, fewer than the limit of ten, so the load-more row is gone: 14
  // rows and not 15.
  EXPECT_EQ(screen->listTable->numberOfRows(0), 14u);
  EXPECT_FALSE(screen->hasMoreCell);
  EXPECT_FALSE(screen->activityiIndicator->isAnimating());
  // Scrolls first so that the last row is on screen when its cell is asked for.
  screen->listTable->scrollToRow({0, 13}, hostkit::ScrollPosition::Bottom, false);
  auto* last = dynamic_cast<QLMyServiceTableViewCell*>(screen->listTable->cellForRow({0, 13}));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->appealNumberLabel->text(), "QL00000014");
  for (const std::string& target : receivedTargets()) EXPECT_EQ(target, "//api/getMyAppeals");
}

TEST_F(TicketScreens, OnePageRequestAtATimeAndAFailedPageIsAskedAgain) {
  signIn("amy@x.cn");
  seedTickets("amy@x.cn", 14);
  auto screen = openMyTickets();
  // A forced reply serves one request: page 2 is lost here, and the later attempt gets the
  // server's real answer.
  server.force("api/getMyAppeals", {{"drop", true}});
  screen->listTable->scrollToRow({0, 10}, hostkit::ScrollPosition::Bottom, false);
  screen->listTable->showRowAgain({0, 10});  // shown again while page 2 is on its way
  idle();
  // The row was shown twice but page 2 went out once, because a request under way blocks another
  // one.
  EXPECT_EQ(pagesSent(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(screen->listTable->numberOfRows(0), 11u) << "the load-more row stays";
  EXPECT_FALSE(screen->activityiIndicator->isAnimating());
  // Gives an automatic retry a second chance to appear, so that the unchanged count means
  // something.
  idle();
  EXPECT_EQ(pagesSent().size(), 2u) << "a failure is not retried on its own";
  screen->listTable->showRowAgain({0, 10});
  EXPECT_TRUE(screen->activityiIndicator->isAnimating());
  idle();
  // The page asked for is 2 again and not 3: a failed request must not move the page number on, or
  // tickets 11 to 14 would be left out.
  EXPECT_EQ(pagesSent(), (std::vector<std::string>{"1", "2", "2"}));
  EXPECT_EQ(screen->listTable->numberOfRows(0), 14u);
  // The tickets held match the rows, so the repeated request added no ticket twice.
  EXPECT_EQ(screen->listArray.size(), 14u);
}

// The callback runs at each opening of the unread ticket, also the second time, because the list
// on screen keeps the unread mark it was loaded with. A maintainer who clears the mark on opening
// would change that count.
TEST_F(TicketScreens, OpeningAnUnreadTicketCountsEachTimeAndShowsItsDetails) {
  signIn("amy@x.cn");
  seedTickets("amy@x.cn", 2, 1);
  auto screen = openMyTickets();
  int unreadCalls = 0;
  screen->unreadCountBlock = [&unreadCalls] { ++unreadCalls; };
  for (int round = 1; round <= 2; ++round) {
    ASSERT_TRUE(screen->listTable->tapRow({0, 0}));
    idle();
    EXPECT_EQ(unreadCalls, round);
    auto* detail = dynamic_cast<QLOrderScheduleViewController*>(shownScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->topBarView->leftButton().title(), "我的客服");
    // Seeded tickets here have no description or result, so the detail has two rows.
    EXPECT_EQ(rowsShown(*detail), (std::vector<ql::TicketRow>{{"工单号", "QL00000001"}, {"状态", "处理中"}}));
    ASSERT_TRUE(tapText("我的客服"));
    idle();
    EXPECT_EQ(shownScreen(), screen.get());
  }
  ASSERT_TRUE(screen->listTable->tapRow({0, 1}));
  idle();
  EXPECT_EQ(unreadCalls, 2) << "a seen ticket does not count";
  const std::vector<QLDict> asked = sent("api/getAppeal");
  // Two rounds on the first ticket and one on the second: each opening asks the server again, and
  // no earlier answer is reused.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].value("appeal_id", ""), "1");
  EXPECT_EQ(asked[2].value("appeal_id", ""), "2");
  for (const auto& entry : server.requests()) {
    if (entry.value("path", "") == "api/getAppeal") {
      EXPECT_EQ(entry.value("received", ""), "//api/getAppeal");
    }
  }
}

TEST_F(TicketScreens, ATicketThatCannotBeFetchedStaysOnTheList) {
  struct Case {
    const char* name;
    nlohmann::json force;  // null: the server's own answer for an unknown id
    std::vector<std::string> toasts;
  };
  const Case cases[] = {
      {"unknown ticket", nullptr, {"工单不存在"}},
      {"refused without a message", {{"result", false}}, {}},
      {"no reply", {{"drop", true}}, {}},
  };
  signIn("amy@x.cn");
  // The list entry gets the id 999, which the server does not know, so the ticket is listed but
  // its details cannot be fetched.
  server.control("seed_appeals", {{"appeals", {{{"username", "amy@x.cn"}, {"list", {{"id", "999"}}}}}}});
  auto screen = openMyTickets();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Shown toasts pile up in a static list, so those of the previous case are removed before the
    // tap.
    QLUtility::shownToasts().clear();
    if (!c.force.is_null()) server.force("api/getAppeal", c.force);
    ASSERT_TRUE(screen->listTable->tapRow({0, 0}));
    idle();
    EXPECT_EQ(shownScreen(), screen.get());
    EXPECT_EQ(toasts(), c.toasts);
    // The failed request must also leave the screen's list of open requests, and the indicator
    // must be hidden, or the next tap would start from a busy screen.
    EXPECT_TRUE(screen->requestArray.empty());
    for (hostkit::View* hud : hostkit::UiDriver::findByClass("LoadingIndicator")) EXPECT_TRUE(hud->isHidden());
  }
}

// The order of the rows is fixed as code, status, description, result. The first case gives its
// fields the other way round to show that the order of the input has no effect. An absent or null
// field gets no row, and a numeric code is shown as its text.
TEST_F(TicketScreens, DetailRowsFollowThePresentFieldsInTheirOrder) {
  struct Case {
    const char* name;
    QLDict appeal;
    std::vector<ql::TicketRow> rows;
  };
  const Case cases[] = {
      {"four fields",
       {{"result", "已重置密码"}, {"description", "无法登录"}, {"status", "已处理"}, {"appealcode", "QL1"}},
       {{"工单号", "QL1"}, {"状态", "已处理"}, {"问题描述", "无法登录"}, {"处理结果", "已重置密码"}}},
      {"no result",
       {{"appealcode", "QL2"}, {"status", "等待客服回复"}, {"description", "d"}},
       {{"工单号", "QL2"}, {"状态", "等待客服回复"}, {"问题描述", "d"}}},
      {"numeric code, null description",
       {{"appealcode", 20240101}, {"status", "处理中"}, {"description", nullptr}},
       {{"工单号", "20240101"}, {"状态", "处理中"}}},
      {"nothing", QLDict::object(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto detail = std::make_shared<QLOrderScheduleViewController>();
    detail->appealInfo = c.appeal;
    showStack({opener, detail});
    EXPECT_EQ(rowsShown(*detail), c.rows);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      auto* cell = dynamic_cast<QLOrderScheduleCell*>(detail->tableView->cellForRow({0, i}));
      ASSERT_NE(cell, nullptr);
      // Which row is last depends on the fields present: with two rows the line under the status
      // runs the full width, with four it starts at 10.
      const bool last = i + 1 == c.rows.size();
      EXPECT_EQ(cell->endLine->frame().x, last ? 0 : 10) << "row " << i;
      // The line is shortened by as much as it is moved in, so it ends at the table's right edge
      // either way.
      EXPECT_EQ(cell->endLine->frame().width, detail->tableView->frame().width - (last ? 0 : 10));
    }
  }
}

TEST_F(TicketScreens, ALongValueGrowsItsRowAndAShortOneKeepsTheMinimum) {
  // Every character 10 points wide and 12 high: captions 60 wide, values 250.
  hostkit::TextMeasure::setMetric(std::make_shared<hostkit::FixedAdvanceMetric>(10, 12));
  std::string longText;
  // 600 characters of 10 points are 6000 points; at 250 a line that makes 24 full lines. The text
  // is 24 * 12 = 288 high and the row 288 + 28 = 316.
  for (int i = 0; i < 600; ++i) longText += "问";
  auto detail = std::make_shared<QLOrderScheduleViewController>();
  detail->appealInfo = {{"appealcode", "QL1"}, {"description", longText}};
  showStack({opener, detail});
  EXPECT_EQ(detail->alignmentWidth, 60);
  EXPECT_EQ(detail->tableView->rectForRow({0, 0}).height, 44) << "one line of 12 + 28 is below the minimum";
  EXPECT_EQ(detail->tableView->rectForRow({0, 1}).height, 24 * 12 + 28) << "25 characters a line";
  auto* cell = dynamic_cast<QLOrderScheduleCell*>(detail->tableView->cellForRow({0, 1}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->contentLabel->frame().x, 60);
  // Starting at 60, a width of 250 ends at 310, which leaves 10 points free on a 320 panel.
  EXPECT_EQ(cell->contentLabel->frame().width, 250);
  EXPECT_EQ(cell->contentLabel->frame().height, 24 * 12);
  // Zero means no limit on the lines, as for UIKit labels; with a limit the tall row would show
  // cut-off text.
  EXPECT_EQ(cell->contentLabel->numberOfLines(), 0);
}

// With nobody signed in the line is empty text and the screen still opens. The name is then
// checked on a second screen, built after the sign-in; the first one is not expected to change.
TEST_F(TicketScreens, TheAccountLineShowsWhoIsSignedIn) {
  auto nobody = std::make_shared<QLOrderScheduleViewController>();
  showStack({opener, nobody});
  EXPECT_EQ(nobody->accountLabel->text(), "");
  signIn("amy@x.cn");
  auto amy = std::make_shared<QLOrderScheduleViewController>();
  showStack({opener, amy});
  EXPECT_EQ(amy->accountLabel->text(), "amy@x.cn");
  EXPECT_EQ(amy->waveLineImageView->image(), QLBaseViewController::getImage("img_waveline_320").value_or(""));
}

// The button is off at the start, on after one character and off again once the field is empty,
// and its colour has to change along with its state.
TEST_F(TicketScreens, TheQueryButtonFollowsTheField) {
  auto query = std::make_shared<QLQueryOrderViewController>();
  showStack({opener, query});
  const hostkit::Color grey = ql::rgb(204, 204, 204), orange = ql::rgb(255, 102, 0);
  EXPECT_FALSE(query->queryButton->isEnabled());
  EXPECT_EQ(query->queryButton->titleColor(), grey);
  ASSERT_TRUE(type(*query->orderTextFiedld, "Q"));
  EXPECT_TRUE(query->queryButton->isEnabled());
  EXPECT_EQ(query->queryButton->titleColor(), orange);
  // The clear button empties the field without a key press, so this path has to update the button
  // as well.
  ASSERT_TRUE(query->orderTextFiedld->pressClearButton());
  EXPECT_FALSE(query->queryButton->isEnabled());
  EXPECT_EQ(query->queryButton->titleColor(), grey);
  ASSERT_TRUE(type(*query->orderTextFiedld, " "));
  EXPECT_TRUE(query->queryButton->isEnabled()) << "only the empty text counts as empty";
}

TEST_F(TicketScreens, TheQuerySendsTheCodeAsTypedAndOpensTheTicketFound) {
  // The ticket belongs to no account and nobody signs in during this test; the code is all that is
  // needed to find it.
  server.control("seed_appeals", {{"appeals", {{{"description", "无法登录"}}}}});
  auto query = std::make_shared<QLQueryOrderViewController>();
  // Set before the screen is shown, so that the title is there when the top bar is built.
  query->backTitle = "用户中心";
  showStack({opener, query});
  EXPECT_EQ(query->topBarView->leftButton().title(), "用户中心");

  ASSERT_TRUE(type(*query->orderTextFiedld, "QL00000001"));
  ASSERT_TRUE(tapText("查询"));
  idle();
  auto* detail = dynamic_cast<QLOrderScheduleViewController*>(shownScreen());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(rowsShown(*detail),
            (std::vector<ql::TicketRow>{{"工单号", "QL00000001"}, {"状态", "处理中"}, {"问题描述", "无法登录"}}));
  // A detail opened from the query goes back with "返回", while one opened from the ticket list
  // shows the list's own title.
  ASSERT_TRUE(tapText("返回"));
  idle();
  EXPECT_EQ(shownScreen(), query.get());
  // The query screen is the same object as before, so the typed code is still there after coming
  // back.
  EXPECT_EQ(query->orderTextFiedld->text(), "QL00000001");

  // Typing adds to what is in the field, so the code now ends with a space. It is sent with that
  // space, not trimmed, and the server finds no such ticket.
  ASSERT_TRUE(type(*query->orderTextFiedld, " "));
  ASSERT_TRUE(tapText("查询"));
  idle();
  EXPECT_EQ(sent("api/getAppeal").back().value("appeal_code", ""), "QL00000001 ");
  EXPECT_EQ(toasts(), std::vector<std::string>{"工单不存在"});
  EXPECT_EQ(shownScreen(), query.get());
  EXPECT_EQ(query->orderTextFiedld->text(), "QL00000001 ");
  // After a failed lookup the text stays and the button stays on, so the code can be corrected and
  // sent again.
  EXPECT_TRUE(query->queryButton->isEnabled());
  for (const auto& entry : server.requests()) EXPECT_EQ(entry.value("received", ""), "//api/getAppeal");
}

// A lost reply is silent: no toast and no new screen. An unknown code, by contrast, brings a toast
// with the server's message. The indicator must be hidden in this case too, or the screen would
// seem to wait forever.
TEST_F(TicketScreens, AQueryWithoutReplyOnlyHidesTheIndicator) {
  server.force("api/getAppeal", {{"drop", true}});
  auto query = std::make_shared<QLQueryOrderViewController>();
  showStack({opener, query});
  ASSERT_TRUE(type(*query->orderTextFiedld, "QL1"));
  ASSERT_TRUE(tapText("查询"));
  idle();
  EXPECT_EQ(shownScreen(), query.get());
  EXPECT_TRUE(toasts().empty());
  for (hostkit::View* hud : hostkit::UiDriver::findByClass("LoadingIndicator")) EXPECT_TRUE(hud->isHidden());
}

}  // namespace

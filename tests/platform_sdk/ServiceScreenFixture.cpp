/*
 * Steps shared by the customer-service screen tests: set a text metric, tap by visible text, and
 * check the form that opens and the request behind it. The checks read the server's whole request
 * log, so a form opened earlier in the same test also counts. A prepared answer must be set before
 * the tap that asks for it.
 */
#include "tests/platform_sdk/ServiceScreenFixture.h"

#include <algorithm>

#include "hostkit/ui/text/TextMeasure.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLServiceFormViewController.h"

void ServiceScreenTest::SetUp() {
  ScreenTest::SetUp();
  // 13 points a character, 18 a line: tip heights are known before measuring.
  hostkit::TextMeasure::setMetric(std::make_shared<hostkit::FixedAdvanceMetric>(13, 18));
}

std::vector<std::pair<std::string, std::string>> ServiceScreenTest::formRequests() {
  std::vector<std::pair<std::string, std::string>> found;
  for (const auto& entry : server.requests()) {
    if (entry.value("path", "") != "api/getFormDetails") continue;
    std::string id;
    // A part is a name and value pair; without an "id" part the entry stays in the list with an
    // empty id.
    for (const auto& part : entry["parts"])
      if (part[0] == "id") id = part[1];
    found.emplace_back(id, entry.value("received", ""));
  }
  return found;
}

void ServiceScreenTest::expectForm(const std::string& id, const std::string& title) {
  auto* form = top<QLServiceFormViewController>();
  ASSERT_NE(form, nullptr) << id;
  EXPECT_EQ(form->formType, id);
  EXPECT_EQ(form->topTitle, std::optional<std::string>(title));
  EXPECT_EQ(form->backTitle, std::optional<std::string>("返回"));
  // Comparing the whole list proves that exactly one description was asked for, with this id.
  EXPECT_EQ(formRequests(), (std::vector<std::pair<std::string, std::string>>{{id, "//api/getFormDetails"}}));
}

void ServiceScreenTest::answerNextForm(const std::string& raw) { server.force("api/getFormDetails", {{"raw", raw}}); }

void ServiceScreenTest::choose(const std::string& text) {
  if (!tapText(text)) {
    // A row below the fold: scroll the screen's content to its end, as a person would.
    auto* screen = dynamic_cast<QLBaseViewController*>(shownScreen());
    if (screen && screen->backScrollView) {
      hostkit::ScrollView& scroll = *screen->backScrollView;
      // Content of 300 in a 500 view would give -200, so the offset stops at 0.
      scroll.setContentOffset({0, std::max(0.0, scroll.contentSize().height - scroll.bounds().height)});
    }
    ASSERT_TRUE(tapText(text)) << text;
  }
  idle();
}

// The account channel: verification, the simulator's screens and the
// phone binding, against the client API peer.
#include <gtest/gtest.h>

#include "ClientSdkFixture.h"
#include "client_sdk/component/SimulatorComponent.h"
#include "client_sdk/model/CRVUser.h"
#include "client_sdk/public/CRVParameter.h"
#include "client_sdk/public/Corvetta.h"
#include "client_sdk/view/CRVAlterView.h"
#include "framework/crypto/PlatformTool.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/input/UiDriver.h"

namespace {

using nlohmann::json;

// Builds one scripted reply for the peer: an answer whose body is the JSON under "json", with
// result 10000, which these tests expect to count as a successful verification.
// verified({{"account_id", 1}}) gives {"json": {"result": 10000, "data": {"account_id": 1}}}.
json verified(const json& data) { return json{{"json", {{"result", 10000}, {"data", data}}}}; }

class CRVAccountTest : public ClientSdkTest {
 protected:
  void SetUp() override {
    ClientSdkTest::SetUp();
    startFacade();
    // The facade keeps the component and the fixture only borrows it. The cast gives null when
    // another kind of account component was loaded, and the assertion then ends the test before
    // anything uses the pointer.
    account = dynamic_cast<SimulatorComponent*>(Corvetta::sharedInstance().crvAccountComp.get());
    ASSERT_NE(account, nullptr);
    account->init(CRVDict::object());
    // Drops what the start-up may have reported, so that heard(1) means the first call the test
    // itself brings about.
    calls.clear();
  }
  void send(const char* action) {
    Corvetta::sharedInstance().sendMessagetoCRVSDK(CRVDict{{"component", "account"}, {"action", action}});
  }
  // Runs until the host has heard `count` calls in all.
  bool heard(size_t count) {
    return runUntil([&] { return calls.size() >= count; });
  }
  SimulatorComponent* account = nullptr;
};

TEST_F(CRVAccountTest, VerificationReportsTheReplyThenUpdatesTheUser) {
  // The replies are used in order, one per login: the first leaves out account_name, the second
  // leaves out channel_data, and the third is a refusal with no data at all.
  route("/verify",
        json::array(
            {verified({{"account_id", 77}, {"channel_user_id", "cu"}, {"is_new", "1"}, {"channel_data", {{"k", "v"}}}}),
             verified({{"account_id", 78}, {"account_name", "named"}}), json{{"json", {{"result", 20001}}}}}));
  std::string idWhenCalled = "unset";
  // Notes the account id as it stands at the moment of the call, which is how the order of report
  // and record update becomes visible. It also has to fill calls itself, because heard() counts
  // those entries.
  Corvetta::sharedInstance().crvCallBack([&](int code, const std::optional<CRVDict>& data) {
    idWhenCalled = CRVUser::currentUser().accountID;
    calls.push_back(HostCall{code, data});
  });
  send("login");
  ASSERT_TRUE(heard(1));
  EXPECT_EQ(calls[0].code, 2);
  EXPECT_EQ(idWhenCalled, "") << "the callback runs before the user record changes";
  const std::string deviceId = "6D92078A-8246-4BA4-AE5B-76104861E7DC";
  EXPECT_EQ((*calls[0].data)["account_name"], deviceId) << "the previous name fills a missing account_name";
  EXPECT_EQ((*calls[0].data)["account_type"], "1");
  // A reference to the shared record, not a copy: the check for "named" after the second login
  // reads the new value through it.
  const CRVUser& user = CRVUser::currentUser();
  EXPECT_EQ(user.accountID, "77");
  EXPECT_EQ(user.channelUserId, "cu");
  EXPECT_EQ(user.loginType, 1);
  EXPECT_EQ(crvJsonText(account->channelData), R"({"k":"v"})");

  auto seen = peer->requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].signOk);
  EXPECT_EQ(seen[0].value("channel_alias"), "Simulator");
  // The simulator sends its account as base64 over a small JSON text. Nobody has typed a name at
  // this point, so the device id stands in as AccountId.
  EXPECT_EQ(PlatformTool::base64_decode(seen[0].value("origin_data")), "{\"AccountId\":\"" + deviceId + "\"}");

  send("login");
  ASSERT_TRUE(heard(2));
  EXPECT_EQ(calls[1].code, 2);
  EXPECT_EQ(user.accountName, "named");
  // The second reply has no channel_data, and the {"k":"v"} of the first login must not linger:
  // the field becomes an empty object.
  EXPECT_EQ(crvJsonText(account->channelData), "{}");
  send("login");
  ASSERT_TRUE(heard(3));
  // Result 20001 reaches the host as code 3 with no dictionary, so a host must test the optional
  // before reading it.
  EXPECT_EQ(calls[2].code, 3);
  EXPECT_FALSE(calls[2].data);
}

TEST_F(CRVAccountTest, SimulatorRoadThroughItsScreens) {
  // This single reply has to serve more than one verification: both the first login and the later
  // one as player9 end in code 2.
  route("/verify", json::array({verified({{"account_id", 1}})}));
  send("login");
  ASSERT_TRUE(heard(1));
  EXPECT_EQ(calls.back().code, 2);
  hostkit::View* banner = account->statusBanner();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->subviews()[0]->displayedText(), "欢迎回来!");
  EXPECT_EQ(banner->superview(), rootWindow.get());
  EXPECT_EQ(banner->frame().y + banner->frame().height / 2, 40) << "the key frame's centre";
  EXPECT_TRUE(runUntil([&] { return banner->isHidden(); }, 3)) << "hidden when the 1-second animation ends";

  send("openUserCenter");
  ASSERT_NE(account->userCenter(), nullptr);
  const hostkit::Rect panel = account->userCenter()->frame();
  EXPECT_EQ(panel.x, 32);
  EXPECT_EQ(panel.y, 48);
  EXPECT_EQ(panel.width, 256);
  EXPECT_EQ(panel.height, 192);
  auto logout = hostkit::UiDriver::findByText("logout");
  ASSERT_EQ(logout.size(), 1u);
  // The button is placed from the panel's centre line and bottom edge: 128 - 90 = 38 from the left
  // and 192 - 55 = 137 from the top, in the panel's own coordinates.
  EXPECT_EQ(logout[0]->frame().x, 256 / 2 - 90);
  EXPECT_EQ(logout[0]->frame().y, 192 - 55);
  ASSERT_TRUE(hostkit::UiDriver::tap(*logout[0]));
  // Checked straight after the tap without running the loop, so the logout has to be reported, and
  // the panel closed, within the tap itself.
  ASSERT_EQ(calls.back().code, 5);
  EXPECT_EQ(crvJsonText(*calls.back().data), R"({"version":"1.8.0"})");
  EXPECT_EQ(account->userCenter(), nullptr);

  send("login");  // after a logout the login screen comes first
  ASSERT_NE(account->loginPanel(), nullptr);
  EXPECT_EQ(account->loginPanel()->frame().width, 240);
  EXPECT_EQ(account->loginPanel()->frame().height, 80);
  EXPECT_EQ(account->loginPanel()->cornerRadius(), 15);
  EXPECT_EQ(account->account()->borderStyle(), hostkit::TextBorderStyle::RoundedRect);
  auto button = hostkit::UiDriver::findByText("登       录");
  ASSERT_EQ(button.size(), 1u);
  // The count before the empty login is the base for the rest of the test: the empty login adds
  // nothing, player9 makes it before + 1, the switch before + 2 and the last login before + 3.
  const size_t before = calls.size();
  ASSERT_TRUE(hostkit::UiDriver::tap(*button[0]));  // an empty field signs nobody in
  EXPECT_EQ(account->loginPanel(), nullptr);
  // Any request the tap had started would be finished by now, which is what gives the unchanged
  // count its meaning.
  ASSERT_TRUE(runUntilRequestsEnd());
  EXPECT_EQ(calls.size(), before);

  send("login");
  ASSERT_TRUE(hostkit::UiDriver::typeInto(*account->account(), "player9"));
  ASSERT_TRUE(hostkit::UiDriver::tap(*hostkit::UiDriver::findByText("登       录")[0]));
  ASSERT_TRUE(heard(before + 1));
  EXPECT_EQ(calls.back().code, 2);
  // The typed text takes the place of the device id in the same JSON that the first login sent.
  EXPECT_EQ(PlatformTool::base64_decode(peer->requests().back().value("origin_data")), R"({"AccountId":"player9"})");

  send("switchUser");
  ASSERT_TRUE(heard(before + 2));
  // A switch verifies like a login but is reported as 12 instead of 2, and the host tells the two
  // apart by that code alone.
  EXPECT_EQ(calls.back().code, 12);
  send("login");
  ASSERT_TRUE(heard(before + 3));
  EXPECT_EQ(calls.back().code, 12) << "a switch is reported until the next reset";
}

TEST_F(CRVAccountTest, ChannelFacts) {
  EXPECT_EQ(account->getChannelInfo(), R"({"channel_mark":"0","channel_alias":"Simulator"})");
  EXPECT_TRUE(Corvetta::sharedInstance().isMethodSupported("switchUser"));
  // The other tests send "login" as an action and it works, so a false answer here doesn't mean
  // that the action is missing.
  EXPECT_FALSE(Corvetta::sharedInstance().isMethodSupported("login"));
  // All three are shorter than the nine letters of "Component"; "Componen" misses by one. The
  // channel name must come out empty instead of reading outside the text.
  for (const char* shortName : {"", "Short", "Componen"}) {
    CRVParameter::currentParameter().accountComponent = shortName;
    EXPECT_EQ(account->getChannelName(), "") << shortName;
  }
  // The boundary case: exactly nine letters, which leaves nothing to serve as a name.
  CRVParameter::currentParameter().accountComponent = "Component";
  EXPECT_EQ(account->getChannelName(), "");
}

TEST_F(CRVAccountTest, PhoneBindingBodyAndAnswers) {
  CRVUser& user = CRVUser::currentUser();
  // No login runs in this test, so the ids are set by hand; they return as account_id=9 and
  // channel_user_id=c9 in the body checked at the end.
  user.accountID = "9";
  user.channelUserId = "c9";
  // Level is given as text and vip as a number, and both must be written plainly into the body.
  // The key vip goes out as vip_level.
  Corvetta::sharedInstance().sendUserInfo(
      CRVDict{{"level", "12"}, {"vip", 3}, {"sec", "s2"}, {"role_name", "Hero"}, {"sec_name", "North"}});
  // The result and title are what the peer answers; buttons is what the alert that follows must
  // offer, with an empty list meaning that no alert may appear.
  struct Case {
    int result;
    const char* title;
    std::vector<std::string> buttons;
  };
  // Result 20015 appears twice because the title decides as well: with "Taken" the user may bind
  // again, with an empty title nothing is shown.
  const Case cases[] = {
      {10000, "Bound", {"OK"}}, {20014, "Bound", {"OK"}},
      {20016, "Bound", {"OK"}}, {20015, "Taken", {"Bind again", "Cancel"}},
      {20015, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    route("/bind", json::array({json{{"json", {{"result", c.result}, {"data", {{"title", c.title}, {"msg", "m"}}}}}}}));
    account->alterTitle = "Bind your phone";
    account->showBindPhonePrompt();
    auto prompt = CRVAlterView::shownAlerts().back();
    EXPECT_EQ(prompt->alterStyle, CRVAlterView::kStylePhoneInput);
    ASSERT_TRUE(hostkit::UiDriver::typeInto(*prompt->inputTextField(), "13800138000"));
    // The request list keeps growing over the cases, so each case compares against its own
    // starting count.
    const size_t before = peer->requests().size();
    ASSERT_TRUE(pressAlterButton("OK"));
    ASSERT_TRUE(runUntilRequestsEnd());
    EXPECT_GT(peer->requests().size(), before);
    if (c.buttons.empty()) {
      EXPECT_TRUE(hostkit::AlertView::shownAlerts().empty());
      continue;
    }
    ASSERT_FALSE(hostkit::AlertView::shownAlerts().empty());
    auto alert = hostkit::AlertView::shownAlerts().back();
    EXPECT_EQ(alert->buttons(), c.buttons);
    // The tag tells the two kinds of alert apart: 1 for a plain notice with one button, 2 for the
    // offer to bind again.
    EXPECT_EQ(alert->tag(), c.buttons.size() == 1 ? 1 : 2);
    // Button 0 is "OK" on a notice and "Bind again" on the offer, so only the second opens a new
    // phone prompt.
    alert->dismiss(0);
    EXPECT_EQ(CRVAlterView::shownAlerts().size(), c.buttons.size() == 1 ? 0u : 1u) << "rebinding prompts again";
    for (const auto& again : CRVAlterView::shownAlerts()) again->hiddenAlterView(1);
  }
  const auto request = peer->requests().back();
  EXPECT_TRUE(request.signOk);
  // Compares the fields and their order up to app_id, leaving out what follows. Were app_id
  // missing, find would return npos and the whole body would be compared.
  EXPECT_EQ(request.body.substr(0, request.body.find("&app_id")),
            "phone=13800138000&account_id=9&channel_user_id=c9&role_name=Hero&sec=s2&level=12&vip_level=3");
}

}  // namespace

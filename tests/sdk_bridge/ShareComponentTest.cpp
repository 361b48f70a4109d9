// The chat-app sharing and crash-reporting components over the local clients.
#include "framework/eventmap/VLEventTypes.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/TestDriver.h"
#include "hostkit/services/ChatAppClient.h"
#include "hostkit/services/CrashReporter.h"
#include "hostkit/ui/alerts/AlertRecord.h"
#include "sdk_bridge/BaseTessary.h"
#include "sdk_bridge/TessaryPlatformInterface.h"
#include "sdk_bridge/weixin/TessaryComponentWEIXIN.h"
#include "tests/sdk_bridge/ServicesFixture.h"
#include "tests/support/framework/ContextEvents.h"

namespace {

using hostkit::ChatAppClient;

class ShareComponentTest : public ServicesTest {
 protected:
  // The order matters. The reset comes first because it also clears the installed flag, and it
  // leaves the list of registered ids to this launch alone. The launch then registers the
  // components, so the lookup of "weixin" can only come after it.
  void SetUp() override {
    ServicesTest::SetUp();
    ChatAppClient::shared().resetForTests();
    ChatAppClient::shared().setAppInstalled(true);
    TessaryPlatformInterface::defultPlatformInterface()->didFinishLaunchingWithOptions({});
    weixin = static_cast<TessaryComponentWEIXIN*>(BaseTessary::sharedBaseTessary()->component("weixin"));
  }
  // The members are spliced in after the action, so a non-empty text must begin with a comma:
  // ,"url":"u" gives {"component":"weixin","action":"share","url":"u"}.
  std::string share(const std::string& members) {
    return act(R"({"component":"weixin","action":"share")" + members + "}");
  }
  // Plays the chat app's return to the game by sending its URL through the same hook the
  // application uses.
  void answer(const std::string& url) { TessaryPlatformInterface::defultPlatformInterface()->handleOpenURL(url, "x"); }
  // Builds the expected entry in the form the event recorder keeps, so whole lists can be compared
  // with events.seen.
  std::string ok(const char* text) { return testsupport::eventRecord(EVT_WEIXIN_SHARE_OK, text); }
  std::string fail(const char* text) { return testsupport::eventRecord(EVT_WEIXIN_SHARE_FAIL, text); }

  TessaryComponentWEIXIN* weixin = nullptr;
  testsupport::ContextEvents events{{EVT_WEIXIN_SHARE_OK, EVT_WEIXIN_SHARE_FAIL}};
};

TEST_F(ShareComponentTest, RegistersTheFirstAcceptedSchemeOfEachUrlType) {
  ASSERT_TRUE(weixin);
  EXPECT_EQ(ChatAppClient::shared().registeredAppIds(),
            (std::vector<std::string>{"wx0123456789abcdef", "wx0123456789abcdef", "wx0123456789abcdef"}))
      << "the build's id, then one per URL type; the walk of a type stops at its first accepted scheme";
  EXPECT_TRUE(log.contains("WXApi registerApp is OK!"));
  EXPECT_EQ(weixin->lastShareKind, 0);
}

TEST_F(ShareComponentTest, PictureAndLinkSharesReportTheirOutcome) {
  // The explicit length of 10 is needed because the data holds a zero byte, which would otherwise
  // end the string after the eight-byte PNG signature.
  std::string picture = documents.write("shot.png", std::string("\x89PNG\r\n\x1a\n\0\1", 10));
  struct Case {
    std::string members;
    bool accepts;
    std::string returning;
    std::vector<std::string> events;
  };
  // An errCode of 0 gives the OK event and -2 the failure event. A refused request or a missing
  // picture fails without any returning URL. An "oauth" URL, or one under another app's id, gives
  // no event at all.
  const Case cases[] = {
      {R"(,"title":"T","description":"D","path":")" + picture + "\"",
       true,
       "wx0123456789abcdef://send?errCode=0",
       {ok("photo")}},
      {R"(,"title":"T","url":"https://game.example/s")", true, "wx0123456789abcdef://send?errCode=-2", {fail("url")}},
      {R"(,"url":"https://game.example/s")", true, "wx0123456789abcdef://send?errCode=0", {ok("url")}},
      {R"(,"url":"https://game.example/s")", false, "", {fail("url")}},
      {R"(,"path":")" + documents.path("missing.png") + "\"", true, "", {fail("photo")}},
      {R"(,"url":"u")", true, "wx0123456789abcdef://oauth?code=1", {}},
      {R"(,"url":"u")", true, "wxfedcba9876543210://send?errCode=0", {}},
  };
  for (const auto& c : cases) {
    // Only the record is cleared between rows; the component and the client carry on with whatever
    // state the previous row left.
    events.seen.clear();
    ChatAppClient::shared().setAcceptsRequests(c.accepts);
    EXPECT_EQ(share(c.members), "ASYNC") << c.members;
    if (!c.returning.empty()) answer(c.returning);
    EXPECT_EQ(events.seen, c.events) << c.members << " " << c.returning;
  }
  // Requests pile up over the rows, so index 0 is the picture share and index 1 the first link
  // share.
  const auto& sent = ChatAppClient::shared().sentRequests();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_TRUE(sent[0].isPicture);
  EXPECT_EQ(sent[0].imageData, std::string("\x89PNG\r\n\x1a\n\0\1", 10));
  EXPECT_EQ(sent[0].title, "T");
  EXPECT_EQ(sent[0].description, "D");
  EXPECT_EQ(sent[0].thumbnail, "Icon");
  EXPECT_EQ(sent[0].scene, 1);
  EXPECT_FALSE(sent[0].textOnly);
  EXPECT_FALSE(sent[1].isPicture);
  EXPECT_EQ(sent[1].url, "https://game.example/s");
  EXPECT_EQ(sent[1].fileDataSize, 102400u);
  EXPECT_TRUE(log.contains("sendReq success!"));
  EXPECT_TRUE(log.contains("share success"));
  EXPECT_TRUE(log.contains("req = "));
}

TEST_F(ShareComponentTest, AMissingChatAppAlertsAndAnswersEmpty) {
  // Undoes the installed flag that SetUp set.
  ChatAppClient::shared().resetForTests();
  EXPECT_FALSE(ChatAppClient::shared().isAppInstalled()) << "no chat app exists here unless a test installs one";
  hostkit::clearPresentedAlerts();
  // The reply is empty instead of "ASYNC", as no event will follow, and the share kind stays at 0.
  EXPECT_EQ(share(R"(,"url":"u")"), "");
  ASSERT_EQ(hostkit::presentedAlerts().size(), 1u);
  EXPECT_EQ(hostkit::presentedAlerts()[0].title, std::string("温馨提示"));
  EXPECT_EQ(hostkit::presentedAlerts()[0].message, std::string("你还没有安装微信，请安装后再分享"));
  EXPECT_EQ(hostkit::presentedAlerts()[0].buttons, std::vector<std::string>{"确定"});
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(weixin->lastShareKind, 0);
}

TEST_F(ShareComponentTest, WithoutATestDriverNoShareIsKept) {
  // The flag is process-wide, so the reply is kept in a variable and the flag put back before the
  // first check.
  hostkit::setTestDriverAttached(false);
  const std::string reply = share(R"(,"url":"https://game.example/s")");
  answer("wx0123456789abcdef://send?errCode=0");
  hostkit::setTestDriverAttached(true);
  EXPECT_EQ(reply, "ASYNC");
  // The share still runs through to its event; only the client's record of requests and URLs stays
  // empty.
  EXPECT_EQ(events.seen, std::vector<std::string>{ok("url")});
  EXPECT_TRUE(ChatAppClient::shared().sentRequests().empty());
  EXPECT_TRUE(ChatAppClient::shared().handledURLs().empty());
}

TEST_F(ShareComponentTest, CrashWritesAReportForTheNextLaunch) {
  hostkit::CrashReporter& reporter = hostkit::CrashReporter::shared();
  // Lets the test go on after the crash; the death test below covers the crash that does end the
  // process.
  reporter.setCrashEndsProcess(false);
  EXPECT_EQ(act(R"({"component":"crashlytics","action":"crash"})"), "ASYNC");
  EXPECT_EQ(reporter.crashCount(), 1);
  // The two starts act as two launches after the crash: the first finds the report and the second
  // finds none.
  reporter.startWithAPIKey("k");
  EXPECT_TRUE(reporter.foundPendingReport());
  reporter.startWithAPIKey("k");
  EXPECT_FALSE(reporter.foundPendingReport()) << "a report is found once";
  reporter.resetForTests();
}

using ShareComponentDeathTest = ShareComponentTest;

// GoogleTest runs the crash in a child process, so the test program itself survives. Suites whose
// names end in DeathTest run before the others, which is what the alias is for.
TEST_F(ShareComponentDeathTest, CrashEndsTheProcess) {
  EXPECT_DEATH(act(R"({"component":"crashlytics","action":"crash"})"), "");
}

}  // namespace

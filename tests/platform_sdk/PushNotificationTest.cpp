// Push events: the queue across registration id and token, the event request,
// tags from the reply and each action's completion.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hostkit/app/Notifications.h"
#include "hostkit/services/PushClient.h"
#include "platform_sdk/QLPushNotification.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/platform_sdk/PlatformServer.h"

namespace {

// Each test starts registered for remote notifications and with an app id, but with neither
// registration id nor device token, so events are queued until makeKnown supplies both. The server
// is a member and therefore exists before SetUp runs.
class Push : public PlatformTest {
 protected:
  // The base comes first because it resets the platform. The registered flag and the app id are
  // set after the resets, which would otherwise undo them.
  void SetUp() override {
    PlatformTest::SetUp();
    hostkit::Notifications::shared().resetForTests();
    hostkit::PushClient::shared().resetForTests();
    push().resetForTests();
    hostkit::Notifications::shared().setRegisteredForRemoteNotifications(true);
    push().setWithAppid(std::string("10110"), false);
  }
  static QLPushNotification& push() { return QLPushNotification::shareInstance(); }
  static void makeKnown() {
    // Three raw bytes that must appear in the header as "0ab1ff": lower case, two digits for each
    // byte, with the leading zero kept.
    push().registerDeviceToken(std::string("\x0a\xB1\xff", 3));
    hostkit::PushClient::shared().logIn("reg-1");
  }
  // The push events the server received.
  std::vector<nlohmann::json> events() {
    std::vector<nlohmann::json> found;
    for (const auto& entry : server.requests())
      if (entry.value("path", "") == "service/clientActionSend") found.push_back(entry);
    return found;
  }
  // Parts and headers are lists of name and value pairs, and the first match counts. The marker
  // keeps a missing entry apart from an empty one.
  static std::string part(const nlohmann::json& entry, const std::string& name) {
    for (const auto& p : entry["parts"])
      if (p[0] == name) return p[1];
    return "<absent>";
  }
  static std::string header(const nlohmann::json& entry, const std::string& name) {
    // The comparison is exact, so names have to be given in the case the server logged them in.
    for (const auto& h : entry["headers"])
      if (h[0] == name) return h[1];
    return "<absent>";
  }
  testsupport::PlatformServer server;
};

// An event sent early is held until both identifiers are there, and goes out once. In each round
// the queue holds one event after sendAction, still one after the first identifier, and none after
// the second.
TEST_F(Push, EventsWaitForRegistrationAndTokenInEitherOrder) {
  ASSERT_TRUE(server.started());
  for (bool tokenFirst : {true, false}) {
    SCOPED_TRACE(tokenFirst);
    // Client and push object are both reset, since either could carry an identifier over from the
    // first round. The app id has to be set again; the registered flag is left alone.
    hostkit::PushClient::shared().resetForTests();
    push().resetForTests();
    push().setWithAppid(std::string("10110"), false);
    server.control("clear_log");
    int completions = 0;
    push().sendAction(1, "p1", [&completions] { ++completions; });
    EXPECT_EQ(completions, 1) << "a queued event's caller is answered at once";
    ASSERT_EQ(push().eventsArray().size(), 1u);
    if (tokenFirst)
      push().registerDeviceToken(std::string("\x0a\xB1\xff", 3));
    else
      hostkit::PushClient::shared().logIn("reg-1");
    EXPECT_EQ(push().eventsArray().size(), 1u) << "one of the two is not enough";
    if (tokenFirst)
      hostkit::PushClient::shared().logIn("reg-1");
    else
      push().registerDeviceToken(std::string("\x0a\xB1\xff", 3));
    EXPECT_TRUE(push().eventsArray().empty());
    ASSERT_TRUE(settle());
    // Still one after the real request: a completion answered at queueing time is not called again
    // when the event goes out.
    EXPECT_EQ(completions, 1);
    const auto sent = events();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["listener"], "push");
    EXPECT_EQ(part(sent[0], "action"), "1");
    EXPECT_EQ(part(sent[0], "pid"), "p1");
    EXPECT_EQ(header(sent[0], "sdk-version"), "1.0.1");
    EXPECT_EQ(header(sent[0], "regist-id"), "reg-1");
    EXPECT_EQ(header(sent[0], "device-token"), "0ab1ff");
    EXPECT_EQ(header(sent[0], "appid"), "10110");
    // Exceptions are off, so a malformed header gives a discarded value and fails the comparison
    // below instead of throwing.
    const nlohmann::json info = nlohmann::json::parse(header(sent[0], "device-info"), nullptr, false);
    EXPECT_EQ(info, (nlohmann::json{{"systemName", "iPhone OS"}, {"systemVersion", "8.1"}, {"model", "iPhone"}}));
  }
}

TEST_F(Push, TagsFromTheReplyAreSetAndTheCompletionWaitsForTheirAnswer) {
  ASSERT_TRUE(server.started());
  // Of the three entries, "vip" stays, the number 7 becomes the text "7" and the object is
  // dropped, which leaves two tags.
  server.seed({{"push", {{"taglist", {"vip", 7, {{"a", 1}}}}}}});
  makeKnown();
  int completions = 0;
  push().sendAction(1, "p1", [&completions] { ++completions; });
  ASSERT_TRUE(settle());
  // The reply has arrived, but the completion is held back until the push client answers the tag
  // request.
  EXPECT_EQ(completions, 0);
  hostkit::PushClient& client = hostkit::PushClient::shared();
  ASSERT_EQ(client.tagRequests().size(), 1u);
  EXPECT_EQ(client.tagRequests()[0].tags, (std::set<std::string>{"7", "vip"}));
  // Unset rather than empty: only the tags are meant to be changed.
  EXPECT_FALSE(client.tagRequests()[0].alias.has_value());
  EXPECT_TRUE(client.answerTags(6002)) << "any result code ends the wait";
  EXPECT_EQ(completions, 1);
}

// A second action before the first's reply keeps both completions: each runs once.
TEST_F(Push, EveryActionsCompletionRunsExactlyOnce) {
  ASSERT_TRUE(server.started());
  makeKnown();
  int login = 0, logout = 0;
  // Two counters, because a single total of two would also fit one completion running twice and
  // the other not at all. The loop is not run between the calls, so both actions are open
  // together.
  push().sendAction(1, "p1", [&login] { ++login; });
  push().sendAction(0, "p1", [&logout] { ++logout; });
  ASSERT_TRUE(settle());
  EXPECT_EQ(login, 1);
  EXPECT_EQ(logout, 1);
  EXPECT_EQ(events().size(), 2u);
}

TEST_F(Push, RepliesWithoutTagsOrFailuresCompleteAtOnce) {
  ASSERT_TRUE(server.started());
  makeKnown();
  // In order: no detail at all, tags under a false ret, a taglist that is text instead of a list,
  // a body that does not parse, and a dropped connection. In each case the completion must run
  // without waiting for a tag answer.
  const std::vector<nlohmann::json> replies = {
      {{"raw", R"({"ret": true})"}},
      {{"raw", R"({"ret": false, "detail": {"taglist": ["x"]}})"}},
      {{"raw", R"({"ret": 1, "detail": {"taglist": "x"}})"}},
      {{"raw", "not json"}},
      {{"drop", true}},
  };
  for (const auto& forced : replies) {
    SCOPED_TRACE(forced.dump());
    server.force("service/clientActionSend", forced);
    int completions = 0;
    push().sendAction(0, "p2", [&completions] { ++completions; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(completions, 1);
  }
  // Checked once after the loop; the client is not reset between rounds, so a tag request from any
  // of them would show.
  EXPECT_TRUE(hostkit::PushClient::shared().tagRequests().empty());
}

TEST_F(Push, UnregisteredOrWithoutPidNothingIsSentAndTheCompletionRunsOnce) {
  ASSERT_TRUE(server.started());
  // Both identifiers are known, so an event that is not sent can only be held back by the empty
  // pid or the missing registration.
  makeKnown();
  int completions = 0;
  push().sendAction(1, "", [&completions] { ++completions; });
  EXPECT_EQ(completions, 1);
  hostkit::Notifications::shared().setRegisteredForRemoteNotifications(false);
  push().sendAction(1, "p1", [&completions] { ++completions; });
  EXPECT_EQ(completions, 2);
  // A completion is optional. The event is dropped like the others, not queued for a later
  // registration.
  push().sendAction(1, "p1", nullptr);
  EXPECT_TRUE(push().eventsArray().empty());
  ASSERT_TRUE(settle());
  EXPECT_TRUE(events().empty());
}

TEST_F(Push, ServerBasesAppIdAndVersion) {
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // check.
  EXPECT_EQ(std::string(QL_DEFAULT_RELEASE_PUSH).rfind("https://", 0), 0u) << "a pid is a credential";
  // No app id reads back as empty text, and the second argument selects the test server.
  push().setWithAppid(std::nullopt, true);
  EXPECT_EQ(push().appId(), "");
  EXPECT_EQ(push().httpServer(), QLPushNotification::testServer());
  // makeKnown was not called here, so neither identifier exists yet.
  EXPECT_EQ(push().createHTTPHeader().count("regist-id"), 0u) << "absent fields are left out";
  EXPECT_EQ(push().createHTTPHeader().count("device-token"), 0u);
  EXPECT_STREQ(QLPushNotification::getQLPushSDKVersion(), "1.0.1");
  push().registerForRemoteNotification();
  EXPECT_EQ(hostkit::PushClient::shared().notificationTypes(), 7);
}

// Needs no fixture, because reading tags from a reply is a static function without shared state.
TEST(PushReply, TagsAreReadOnlyFromATrueRetWithAList) {
  struct Case {
    const char* reply;
    // No value means the reply carries no usable list; an empty set means there was a list with no
    // tags in it.
    std::optional<std::set<std::string>> tags;
  };
  // The ret counts as true for true, "1" and "yes", but not for 0 or "false". In the first row
  // "a", 7 and 2.5 become text while the object, the null and the nested list are dropped. A
  // repeated "a" collapses into one tag.
  const Case cases[] = {
      {R"({"ret": true, "detail": {"taglist": ["a", 7, 2.5, {"x": 1}, null, ["b"]]}})",
       std::set<std::string>{"a", "7", "2.5"}},
      {R"({"ret": "1", "detail": {"taglist": []}})", std::set<std::string>{}},
      {R"({"ret": "yes", "detail": {"taglist": ["a", "a"]}})", std::set<std::string>{"a"}},
      {R"({"ret": 0, "detail": {"taglist": ["a"]}})", std::nullopt},
      {R"({"ret": "false", "detail": {"taglist": ["a"]}})", std::nullopt},
      {R"({"ret": true, "detail": ["a"]})", std::nullopt},
      {R"({"ret": true})", std::nullopt},
      {R"([1, 2])", std::nullopt},
      {R"({})", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(QLPushNotification::tagsFromReply(QLDict::parse(c.reply)), c.tags);
  }
}

}  // namespace

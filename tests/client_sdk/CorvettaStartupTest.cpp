// The host starts the framework: configuration, components, the signed
// start-up request and its update prompts, against the client API peer.
#include <gtest/gtest.h>

#include "ClientSdkFixture.h"
#include "client_sdk/BasicSDK/CRVDevice.h"
#include "client_sdk/network/CRVPost.h"
#include "client_sdk/public/Corvetta.h"
#include "client_sdk/view/CRVAlterView.h"
#include "framework/crypto/PlatformTool.h"
#include "hostkit/foundation/UrlOpener.h"

namespace {

using nlohmann::json;

// Holds what the start-up tests share. startUp drives one start-up from reply to first visible
// effect, okReply builds the peer's success reply, and codes() reduces the host's callbacks to
// their numbers, so a test can compare order and count at once.
class CorvettaStartupTest : public ClientSdkTest {
 protected:
  // Starts the facade and sends the start-up request; runs until the host
  // hears something or an alert is up.
  void startUp(const json& reply) {
    // The route and the expected "sign" are set before initSDK sends its request, so the peer
    // already has both when the request arrives.
    route("/init", json::array({reply}));
    peer->setSignedSign("forged");  // the host's own "sign" is signed with the rest
    startFacade();
    Corvetta::sharedInstance().initSDK(CRVDict{{"server_id", "s1"}, {"version", "host's"}, {"sign", "forged"}});
    // Either effect ends the wait: status 0 calls the host without an alert, while an update
    // prompt shows an alert before the host hears anything. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    ASSERT_TRUE(runUntil([&] { return !calls.empty() || !CRVAlterView::shownAlerts().empty(); }));
  }
  // The status is taken as json rather than int, so a test can also pass a string or a number that
  // no integer type holds.
  static json okReply(const json& updateStatus) {
    return json{{"json",
                 {{"result", 10000},
                  {"data",
                   {{"game_server_url", "https://verify.example/v"},
                    {"update_status", updateStatus},
                    {"update_url", "https://update.example/app"},
                    {"update_msg", "A new version"}}}}}};
  }
  std::vector<int> codes() const {
    std::vector<int> out;
    for (const auto& call : calls) out.push_back(call.code);
    return out;
  }
};

TEST_F(CorvettaStartupTest, SignedStartUpSendsThePublicParametersAndReportsReady) {
  startUp(okReply(0));
  ASSERT_EQ(codes(), std::vector<int>{0});
  // The comparison is on text, so the order of the keys counts as well as their values.
  EXPECT_EQ(
      crvJsonText(*calls[0].data),
      R"({"app_id":"1001","version":"1.8.0","version_code":"1.0.7","version_text":"107","channel_alias":"Simulator"})");
  EXPECT_EQ(Corvetta::sharedInstance().loginVerfyUrl, "https://verify.example/v");

  auto seen = peer->requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].signOk) << seen[0].body;
  EXPECT_EQ(seen[0].value("server_id"), "s1");
  EXPECT_EQ(seen[0].value("version"), "1.8.0") << "the framework's version replaces the host's";
  EXPECT_NE(seen[0].value("sign"), "forged");
  // Rebuilds the form from the decoded pairs without "sign" and signs it again. The result has to
  // differ from what was sent, because the signed text also held the host's own "sign" value;
  // signOk above is the peer's check of that same rule.
  CRVDict sent = CRVDict::object();
  for (const auto& pair : seen[0].form) sent[pair[0].get<std::string>()] = pair[1];
  sent.erase("sign");
  EXPECT_NE(seen[0].value("sign"), CRVPost::getSign(sent)) << "what was signed held the host's \"sign\"";
  EXPECT_EQ(seen[0].value("app_id"), "1001");
  EXPECT_EQ(seen[0].value("client_version"), "107");
  EXPECT_EQ(seen[0].value("device_id"), "6D92078A-8246-4BA4-AE5B-76104861E7DC");
  const std::string device = PlatformTool::base64_decode(seen[0].value("device"));
  EXPECT_EQ(device, CRVDevice::getDeviceInfo());
  // rfind gives the start of the last "&sign=", 6 skips those characters and 32 is the length of
  // the signature, so the sum equals the body's size only if nothing follows the signature.
  EXPECT_EQ(seen[0].body.rfind("&sign=", std::string::npos) + 6 + 32, seen[0].body.size()) << "sign comes last";
}

// Status 1 is the optional update: Cancel lets the start-up finish with code 0, while OK opens the
// update address and reports nothing. Status 2 is the required one, where OK is the button
// pressed.
TEST_F(CorvettaStartupTest, UpdatePromptAnswers) {
  struct Case {
    int status;
    const char* button;  // nullptr: no prompt
    std::vector<int> codes;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {1, "Cancel", {0}, {}},
      {1, "OK", {}, {"https://update.example/app"}},
      {2, "OK", {}, {"https://update.example/app"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.button);
    calls.clear();
    hostkit::clearOpenedURLs();
    // The facade is a shared instance, so each case resets it, along with the recorded calls and
    // opened addresses, to keep one answer from showing up in the next case.
    Corvetta::resetForTests();
    startUp(okReply(c.status));
    auto alerts = CRVAlterView::shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->tag(), c.status == 1 ? Corvetta::kOptionalUpdateTag : Corvetta::kRequiredUpdateTag);
    EXPECT_EQ(alerts[0]->alterStyle, CRVAlterView::kStyleCheckbox);
    // The required prompt has no cancel title, so the two sides agree for status 1 (false, false)
    // and for status 2 (true, true).
    EXPECT_EQ(alerts[0]->otherCancelbutTitle.empty(), c.status == 2);
    for (const auto& view : alerts[0]->subviews()) EXPECT_NE(view->displayedText(), "Update") << "no title shown";
    ASSERT_TRUE(pressAlterButton(c.button));
    EXPECT_TRUE(CRVAlterView::shownAlerts().empty());
    EXPECT_EQ(codes(), c.codes);
    EXPECT_EQ(hostkit::openedURLs(), c.opened);
  }
}

// A refused result and a body that isn't JSON both reach the host as code 1. A successful result
// with an unknown status is dropped quietly: no callback and no alert, however far out of range
// the number is.
TEST_F(CorvettaStartupTest, RefusalsAndUnknownStatuses) {
  struct Case {
    json reply;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {json{{"json", {{"result", 20001}, {"descriptions", "no"}}}}, {1}},
      {json{{"body", "<html>not json</html>"}}, {1}},
      {okReply(7), {}},
      // Out of every integer range: held to it, an unknown status.
      {okReply(1e300), {}},
      {okReply(-1e300), {}},
      {okReply(18446744073709551615u), {}},
      {okReply("99999999999999999999"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    calls.clear();
    Corvetta::resetForTests();
    route("/init", json::array({c.reply}));
    startFacade();
    const size_t before = peer->requests().size();  // counted before the request can arrive
    Corvetta::sharedInstance().initSDK(CRVDict::object());
    // startUp can't be used here: the unknown statuses give neither a callback nor an alert, so
    // its wait would run out. Waiting for the requests to end covers both kinds of case.
    ASSERT_TRUE(runUntilRequestsEnd());
    // Shows that the request did reach the peer, so an empty list of codes means the reply was
    // ignored and not that nothing was sent.
    EXPECT_GT(peer->requests().size(), before);
    EXPECT_EQ(codes(), c.codes);
    EXPECT_TRUE(CRVAlterView::shownAlerts().empty());
  }
  EXPECT_TRUE(log.contains("CRVSDK========init=====fail=================!!!!"));
}

TEST_F(CorvettaStartupTest, ServerErrorWithASuccessBodyOffersRetryAndStillStarts) {
  startUp(json{{"status", 500}, {"json", okReply(0)["json"]}});
  // startUp may return as soon as the retry alert is up, so the loop runs on until the host's
  // callback has come too. The result is not needed, as the next check fails if it never came.
  runUntil([&] { return !calls.empty(); });
  EXPECT_EQ(codes(), std::vector<int>{0}) << "the body is still handled as a reply";
  ASSERT_EQ(CRVAlterView::shownAlerts().size(), 1u) << "and the retry alert is offered";
  EXPECT_EQ(CRVAlterView::shownAlerts()[0]->message, "Server busy");
  // Quit goes through the terminate hook, which the fixture records in `exits` with its exit code.
  ASSERT_TRUE(pressAlterButton("Quit"));
  EXPECT_EQ(exits, std::vector<int>{0});
}

TEST_F(CorvettaStartupTest, NoLogLineCarriesTheSigningKey) {
  // The login's verification goes to the local peer, never to an outside name,
  // and is signed as the peer expects: it is verified before the test ends.
  json reply = okReply(0);
  // The start-up reply supplies the address for the login's verification, so it has to be changed
  // before startUp hands the reply to the peer.
  reply["json"]["data"]["game_server_url"] = peer->url("/verify");
  startUp(reply);
  // This has to follow startUp, which sets the peer to expect the host's "sign" on every later
  // body.
  peer->setSignedSign("");  // only the start-up carried the host's own "sign"
  route("/verify", json::array({json{{"json", {{"result", 10000}, {"data", {{"account_id", 5}}}}}}}));
  Corvetta::sharedInstance().sendMessagetoCRVSDK(CRVDict{{"component", "account"}, {"action", "login"}});
  ASSERT_TRUE(runUntil([&] { return calls.size() >= 2; }));
  EXPECT_EQ(codes(), (std::vector<int>{0, 2})) << "ready, then logged in";
  EXPECT_TRUE(CRVAlterView::shownAlerts().empty());
  // Finding a request line first shows that the capture was working, which gives the missing key
  // in the next check its meaning.
  EXPECT_TRUE(log.contains("urlData"));
  EXPECT_FALSE(log.contains("test-app-key"));
}

}  // namespace

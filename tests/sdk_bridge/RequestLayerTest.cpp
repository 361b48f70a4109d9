// The bridge's request queue against the scripted HTTP peer on loopback.
#include <gtest/gtest.h>

#include <cstdlib>

#include "hostkit/app/Clock.h"
#include "hostkit/app/RunLoop.h"
#include "sdk_bridge/VTQNetwork.h"
#include "tests/support/hostkit/HttpPeer.h"
#include "tests/support/hostkit/TestCertificates.h"

namespace {

using nlohmann::json;
using testsupport::HttpPeer;
using testsupport::TestCertificates;

// Collects what a request's two blocks deliver, so a test can count how often each ran. The blocks
// capture this object's address, so it must outlive every request that may still call them.
struct Outcome {
  std::vector<std::string> completions;
  std::vector<hostkit::UrlError> failures;
  TessaryTVLHttpRequest::Completion done() {
    return [this](const std::string& data) { completions.push_back(data); };
  }
  TessaryTVLHttpRequest::Failure failed() {
    return [this](const hostkit::UrlError& error) { failures.push_back(error); };
  }
};

class RequestLayerTest : public ::testing::Test {
 protected:
  // Each case gets its own peer, so its list of seen requests starts empty. The path picks the
  // reply: "/silent" outlasts the timeout under test, and "/slow" keeps requests running long
  // enough to be counted.
  void SetUp() override {
    peer = std::make_unique<HttpPeer>(json{
        {"/ok", {{"body", "hello"}}},
        {"/error", {{"status", 500}, {"body", "broken"}}},
        {"/silent", {{"delay_ms", 40000}}},
        {"/slow", {{"delay_ms", 400}, {"body", "slow"}}},
    });
    ASSERT_TRUE(peer->started());
  }
  // Turns the main run loop until the condition holds or the given seconds pass; callers assert
  // the result so that a request that never ends fails the test.
  bool runUntil(const std::function<bool()>& done, double seconds = 10) {
    return hostkit::RunLoop::main().runUntil(done, seconds);
  }
  std::unique_ptr<HttpPeer> peer;
  // Shared by all cases, unlike the peer, so a request left running would take up a slot in the
  // next case's queue.
  VTQNetwork* network = VTQNetwork::sharedNetwork();
};

// A space becomes %20 rather than a plus sign, and a number is written as its digits.
TEST_F(RequestLayerTest, FormTextEscapesValuesAndRefusesOtherTypes) {
  EXPECT_EQ(TessaryTVLHttpRequest::parameterStringForDictionary(BridgeMap{{"a", "x y"}, {"n", 5}}), "a=x%20y&n=5");
  // Of these characters only the é, hyphen, full stop and underscore pass through as they are;
  // even the tilde is escaped, to %7E.
  EXPECT_EQ(TessaryTVLHttpRequest::parameterStringForDictionary(BridgeMap{{"k", ":/=,!$&'()*+;[]@#?^%\"`<>{}\\|~ é-._"}}),
            "k=%3A%2F%3D%2C%21%24%26%27%28%29%2A%2B%3B%5B%5D%40%23%3F%5E%25%22%60%3C%3E%7B%7D%5C%7C%7E%20%C3%A9-._");
  // One unsupported value refuses the whole form, although "a" alone would have been accepted.
  EXPECT_FALSE(TessaryTVLHttpRequest::parameterStringForDictionary(BridgeMap{{"a", "x"}, {"b", {1, 2}}}));

  Outcome outcome;
  // A boolean is refused as well. The failure block runs before postRequest returns, since the run
  // loop has not turned when the count is checked, and the caller gets a null request.
  EXPECT_EQ(network->postRequest(peer->url("/ok"), BridgeMap{{"b", true}}, outcome.done(), outcome.failed()), nullptr);
  ASSERT_EQ(outcome.failures.size(), 1u) << "a refused parameter type calls the failure block";
  EXPECT_TRUE(peer->requests().empty());
}

TEST_F(RequestLayerTest, PostsTheFormAndCompletes) {
  Outcome outcome;
  auto request = network->postRequest(peer->url("/ok"), BridgeMap{{"user", "a b"}, {"n", 3}}, outcome.done(),
                                      outcome.failed());
  ASSERT_TRUE(request);
  ASSERT_TRUE(runUntil([&] { return request->isFinished(); }));
  EXPECT_EQ(outcome.completions, std::vector<std::string>{"hello"});
  EXPECT_TRUE(outcome.failures.empty());
  auto seen = peer->requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  // Members keep the order they were given in; sorted by key, "n" would come before "user".
  EXPECT_EQ(seen[0].body, "user=a%20b&n=3");
  EXPECT_EQ(seen[0].header("Content-Type"), "application/x-www-form-urlencoded");

  // Text that is already a string goes out as the body unchanged, without the escaping of the form
  // request.
  auto text = network->postJSONRequest(peer->url("/ok"), std::string("{\"a\":1}"), outcome.done(), outcome.failed());
  ASSERT_TRUE(runUntil([&] { return text->isFinished(); }));
  EXPECT_EQ(peer->requests().back().body, "{\"a\":1}");
  EXPECT_EQ(peer->requests().back().header("Content-Type"), "application/x-www-form-urlencoded");
}

// One request calls both blocks here, so a caller cannot take the completion block alone as a sign
// of success.
TEST_F(RequestLayerTest, ServerErrorFailsThenStillCompletesWithTheBody) {
  Outcome outcome;
  auto request = network->postRequest(peer->url("/error"), BridgeMap::object(), outcome.done(), outcome.failed());
  ASSERT_TRUE(runUntil([&] { return request->isFinished(); }));
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_EQ(outcome.failures[0].domain, "status code not 200");
  EXPECT_EQ(outcome.failures[0].code, -100);
  EXPECT_EQ(outcome.completions, std::vector<std::string>{"broken"});
}

TEST_F(RequestLayerTest, SilenceTimesOutOnceOnTheSteppedClock) {
  // On the stepped clock the time limit can pass without a real wait of that length. It has to
  // fall within the 31 seconds allowed below, short of the peer's 40-second delay.
  hostkit::Clock::shared().setMode(hostkit::Clock::Mode::Stepped);
  Outcome outcome;
  auto request = network->postRequest(peer->url("/silent"), BridgeMap::object(), outcome.done(), outcome.failed());
  ASSERT_TRUE(runUntil([&] { return request->isFinished(); }, 31));
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_EQ(outcome.failures[0].domain, "Requset timeout");
  EXPECT_EQ(outcome.failures[0].code, 408);
  // Another 120 refreshes give a second timeout report the chance to show up before the count is
  // checked again.
  hostkit::RunLoop::main().stepRefreshes(120);
  EXPECT_EQ(outcome.failures.size(), 1u) << "finished once";
  EXPECT_TRUE(outcome.completions.empty());
  EXPECT_EQ(network->queue().runningCount(), 0u);
  // The clock is shared by the whole process, and the other cases here wait for real replies.
  hostkit::Clock::shared().setMode(hostkit::Clock::Mode::RealTime);
}

TEST_F(RequestLayerTest, FourRunAtOnceAndTheFifthWaits) {
  Outcome outcome;
  std::vector<std::shared_ptr<TessaryTVLHttpRequest>> requests;
  for (int i = 0; i < 5; ++i)
    requests.push_back(network->postRequest(peer->url("/slow"), BridgeMap{{"i", i}}, outcome.done(), outcome.failed()));
  // Read before the run loop turns again, while the peer still holds its replies for 400 ms:
  // requests 0 to 3 fill the four slots and request 4 waits.
  EXPECT_EQ(network->queue().runningCount(), 4u);
  EXPECT_EQ(network->queue().waitingCount(), 1u);
  EXPECT_FALSE(requests[4]->isExecuting());
  // Five completions prove that the waiting request was started once a slot came free.
  ASSERT_TRUE(runUntil([&] { return outcome.completions.size() == 5; }));
  EXPECT_TRUE(outcome.failures.empty());

  // A cancelled request calls neither block.
  auto cancelled = network->postRequest(peer->url("/slow"), BridgeMap::object(), outcome.done(), outcome.failed());
  cancelled->clearDelegatesAndCancel();
  // Cancelling finishes the request at once and leaves code 123 on the request itself, not in the
  // failure block.
  EXPECT_TRUE(cancelled->isFinished());
  EXPECT_EQ(cancelled->error().code, 123);
  // The condition never holds, so the loop runs for the full second. That is longer than the 400
  // ms reply, so a late answer would be noticed; the count stays at the five from above.
  hostkit::RunLoop::main().runUntil([] { return false; }, 1);
  EXPECT_EQ(outcome.completions.size(), 5u);
  EXPECT_TRUE(outcome.failures.empty());
}

TEST_F(RequestLayerTest, TlsIsVerifiedAgainstTheTrustedCa) {
  TestCertificates certificates;
  ASSERT_TRUE(certificates.made());
  HttpPeer trusted(json{{"/ok", {{"body", "secure"}}}}, certificates.file("server.pem"), certificates.file("server.key"));
  HttpPeer untrusted(json{{"/ok", {{"body", "x"}}}}, certificates.file("untrusted.pem"),
                     certificates.file("untrusted.key"));
  ASSERT_TRUE(trusted.started() && untrusted.started());
  // The environment variable names the CA file to trust, so it must be set before the requests
  // start and stay until both have finished. It applies to the whole process, hence the removal
  // afterwards.
  setenv("SSL_CERT_FILE", certificates.file("ca.pem").c_str(), 1);
  Outcome good, bad;
  auto first = network->postRequest(trusted.url("/ok"), BridgeMap::object(), good.done(), good.failed());
  auto second = network->postRequest(untrusted.url("/ok"), BridgeMap::object(), bad.done(), bad.failed());
  ASSERT_TRUE(runUntil([&] { return first->isFinished() && second->isFinished(); }));
  unsetenv("SSL_CERT_FILE");
  EXPECT_EQ(good.completions, std::vector<std::string>{"secure"});
  EXPECT_TRUE(bad.completions.empty());
  EXPECT_EQ(bad.failures.size(), 1u);
  // The failed verification ends the connection before any HTTP is sent, so this peer never sees a
  // request.
  EXPECT_TRUE(untrusted.requests().empty());

  hostkit::UrlRequest plain;
  plain.url = peer->url("/ok");
  // The blocking call uses neither the queue nor the blocks; status and body come back in its
  // result.
  auto blocking = hostkit::UrlConnection::sendSynchronousRequest(plain);
  EXPECT_TRUE(blocking.ok);
  EXPECT_EQ(blocking.status, 200);
  EXPECT_EQ(blocking.body, "hello");
}

}  // namespace

// Retries and time-outs on the stepped clock: the transfer runs on its own
// thread while virtual time stands still, so only stepping moves the timers.
#include <gtest/gtest.h>

#include "ClientSdkFixture.h"
#include "client_sdk/network/CRVNetwork.h"
#include "client_sdk/network/CRVPost.h"
#include "client_sdk/public/CRVParameter.h"
#include "client_sdk/public/Corvetta.h"
#include "client_sdk/view/CRVAlterView.h"
#include "hostkit/app/RunLoop.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using nlohmann::json;

class CRVRequestRetryTest : public ClientSdkTest {
 protected:
  // Serves the main loop without moving virtual time (bounded in real time).
  bool waitUnstepped(const std::function<bool()>& done, int turns = 400) {
    // The condition is tested before each turn and once more on return, so a result that arrives
    // in the last turn still counts.
    for (int turn = 0; turn < turns && !done(); ++turn) hostkit::RunLoop::main().runOnce(0.05);
    return done();
  }
  void step(int refreshes) { hostkit::RunLoop::main().stepRefreshes(refreshes); }
  // The framework's requests queued or in flight.
  static size_t pending() {
    // Waiting and running are added together because a request may move from one to the other at
    // once; either way it has left the caller.
    const hostkit::OperationQueue& queue = CRVNetwork::sharedNetwork().queue();
    return queue.runningCount() + queue.waitingCount();
  }
};

TEST_F(CRVRequestRetryTest, RetryResendsTheSameSignedBytesAfterOneSecond) {
  testsupport::SteppedClock clock;
  // The 503 brings up the alert with "Retry"; the second answer is for the resend and ends as code
  // 1.
  route("/init", json::array({json{{"status", 503}, {"body", "busy"}}, json{{"json", {{"result", 20001}}}}}));
  startFacade();
  Corvetta::sharedInstance().initSDK(CRVDict{{"z", "last"}, {"a", "first"}});
  // The alert comes with the refusal's status, the report with its body.
  ASSERT_TRUE(waitUnstepped([&] { return !CRVAlterView::shownAlerts().empty() && calls.size() == 1; }));
  ASSERT_EQ(pending(), 0u);
  ASSERT_TRUE(pressAlterButton("Retry"));
  // Sixty refreshes make a second, so 59 stop just short of the delay and the single step after
  // them reaches it.
  step(59);
  EXPECT_EQ(pending(), 0u) << "nothing is resent before a second has passed";
  EXPECT_EQ(calls.size(), 1u);
  step(1);
  EXPECT_EQ(pending(), 1u) << "the resend leaves at the second";
  // The resend travels on its own thread, so its answer needs real waiting but no further virtual
  // time.
  ASSERT_TRUE(waitUnstepped([&] { return calls.size() == 2; }));
  const auto seen = peer->requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].body, seen[0].body) << "the first attempt's bytes, its sign included";
  EXPECT_TRUE(seen[1].signOk);
  EXPECT_EQ(calls[1].code, 1);
}

TEST_F(CRVRequestRetryTest, TimeOutFinishesARequestOnce) {
  testsupport::SteppedClock clock;
  // The peer takes the request and never answers, which leaves the time-out as its only way to
  // end.
  route("/silent", json{{"silent", true}});
  int failures = 0, finishes = 0, completions = 0;
  long code = 0;
  CRVParameter::currentParameter().initData();  // signed, so the peer takes it
  auto request = CRVNetwork::sharedNetwork().postRequest(
      peer->url("/silent"), CRVPost::getPublickDataWithBody(CRVDict{{"a", "1"}}),
      [&](const std::string&) { ++completions; },
      [&](const hostkit::UrlError& error) {
        ++failures;
        code = error.code;
      });
  ASSERT_TRUE(request);
  request->finishSelector = [&](TVLHttpRequest&) { ++finishes; };
  // The request must have reached the peer before time moves, so that the time-out hits a transfer
  // in flight.
  ASSERT_TRUE(waitUnstepped([&] { return peer->requests().size() == 1; }));
  // 29 * 60 refreshes are 29 seconds, and the request is still alive; the next 60 reach 30
  // seconds, where it fails with 408.
  step(29 * 60);
  EXPECT_EQ(failures, 0);
  step(60);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(code, 408);
  EXPECT_TRUE(request->isFinished());
  step(60 * 60);
  // The condition is never true, so all ten turns run and give a late second callback the chance
  // to show up in the counts below.
  waitUnstepped([] { return false; }, 10);
  EXPECT_EQ(failures, 1);
  // The finish hook runs after a time-out too, exactly once, while the completion callback stays
  // silent.
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(CRVNetwork::sharedNetwork().queue().runningCount(), 0u);
}

TEST_F(CRVRequestRetryTest, RefusedParameterQueuesNothing) {
  // An object can't be written as a form value, so the call returns null before anything is queued
  // and the reason is found only in the log.
  EXPECT_EQ(CRVNetwork::sharedNetwork().postRequest(peer->url("/x"), CRVDict{{"a", CRVDict::object()}}, {}, {}),
            nullptr);
  EXPECT_TRUE(log.contains("POST requests only accept NSString, NSNumber and NSData parameters."));
}

}  // namespace

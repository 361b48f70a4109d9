// The platform request, the queue's four slots, downloads and the request facade.
#include <gtest/gtest.h>

#include "hostkit/app/RunLoop.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/ui/views/LoadingIndicator.h"
#include "hostkit/ui/views/View.h"
#include "platform_sdk/Model/NetWork/QLNetwork.h"
#include "platform_sdk/Utils/QLBase.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/hostkit/SteppedClock.h"
#include "tests/support/platform_sdk/PlatformServer.h"

namespace {

// Some tests build a request and read it without a server; others send to a local one and pump the
// run loop with settle(). The helpers serve the first kind by reading the fields a request would
// carry.
class Request : public PlatformTest {
 protected:
  static std::string contentType(const QLHttpRequest& request) { return request.request().header("Content-Type"); }
  static std::string boundaryOf(const QLHttpRequest& request) {
    const std::string type = contentType(request);
    // The 9 is the length of "boundary=". The boundary is the last parameter of the field, so the
    // rest of the string is the boundary itself.
    return type.substr(type.find("boundary=") + 9);
  }
  // A fixed set of header fields for tests in which the header is not what is being checked.
  QLDict header() const { return QLDict{{"device", "{}"}, {"appid", "1"}, {"sdk_version", "v"}, {"language", "en"}}; }
};

TEST_F(Request, MultipartBodyIsExact) {
  auto request = QLHttpRequest::requestWithURL("http://127.0.0.1:9/x");
  // Each entry takes another way through the form: plain text, a number written as digits, an
  // empty name that is dropped, a dictionary that becomes a file part, and a name that needs
  // escaping. The bytes are given with their length, because a plain literal would end at the zero
  // byte.
  QLDict form = {{"name", "amy"},
                 {"count", 5},
                 {"", "dropped"},
                 {"QLfile", {{"value", std::string("\x00\x01\xff", 3)}}},
                 {"we\"ird\r\nname%41", "v"}};
  request->setPostFormWithDic(form);
  // The capture starts before the header is set, since the refusal is logged during that call.
  hostkit::SystemLogCapture log;
  request->setHTTPHeaderWithDic(QLDict{{"appid", "10110"}, {"bad", "a\r\nInjected: 1"}, {"", "x"}});
  EXPECT_TRUE(log.contains("header field bad not sent")) << "the refusal is logged";
  EXPECT_FALSE(log.contains("Injected")) << "without the value";
  const std::string boundary = boundaryOf(*request);
  // The boundary is a fixed prefix of 16 characters and 36 more that differ from request to
  // request.
  ASSERT_EQ(boundary.size(), 16u + 36u);
  EXPECT_EQ(boundary.substr(0, 16), "0xKhTmLbOuNdArY-");
  EXPECT_EQ(contentType(*request), "multipart/form-data; charset=utf-8; boundary=" + boundary);
  const std::string d = "\r\n--" + boundary + "\r\n";
  // For a file the part is named "value" and the dictionary's key becomes the filename. In a name
  // the quote, CR and LF become %22, %0D and %0A, so they cannot end the header line early, while
  // an existing %41 stays as it is.
  EXPECT_EQ(request->request().body, d + "Content-Disposition: form-data; name=\"name\"\r\n\r\namy" + d +
                                         "Content-Disposition: form-data; name=\"count\"\r\n\r\n5" + d +
                                         "Content-Disposition: form-data; name=\"value\"; filename=\"QLfile\"\r\n"
                                         "Content-Type: application/octet-stream\r\n\r\n" +
                                         std::string("\x00\x01\xff", 3) + d +
                                         "Content-Disposition: form-data; name=\"we%22ird%0D%0Aname%41\"\r\n\r\nv" +
                                         "\r\n--" + boundary + "--\r\n");
  // The form's own field comes first; a value holding a line break is not sent.
  const auto& fields = request->request().headers;
  // Of the three header entries only appid is kept: one value holds a line break and one name is
  // empty.
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].first, "Content-Type");
  EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"appid", "10110"}));
}

TEST_F(Request, EmptyFormIsOnlyTheClosingDelimiterAndBoundariesDiffer) {
  auto a = QLHttpRequest::requestWithURL("http://127.0.0.1:9/x");
  auto b = QLHttpRequest::requestWithURL("http://127.0.0.1:9/x");
  a->setPostFormWithDic(QLDict::object());
  b->setPostFormWithDic(QLDict::object());
  // With no parts there is no opening delimiter, just the line break and the boundary between two
  // pairs of dashes.
  EXPECT_EQ(a->request().body, "\r\n--" + boundaryOf(*a) + "--\r\n");
  EXPECT_NE(boundaryOf(*a), boundaryOf(*b));
}

TEST_F(Request, RepliesOfAnyStatusAndFailuresReachTheTarget) {
  testsupport::PlatformServer server;
  ASSERT_TRUE(server.started());
  server.force("api/a", {{"raw", R"({"result":"0"})"}, {"status", 500}});
  server.force("api/b", {{"raw", "<html>error</html>"}, {"status", 502}});
  server.force("api/c", {{"drop", true}});
  std::map<std::string, QLDict> results;
  for (const char* path : {"api/a", "api/b", "api/c"}) {
    // path is captured by value, because the replies arrive in settle(), after the loop variable
    // is gone.
    QLNetwork::sharedInstance().sendRequestWithURL(server.tlsBase() + path, QLDict::object(), header(),
                                                   [&results, path](QLHttpRequest& r) { results[path] = r.result(); });
  }
  ASSERT_TRUE(settle());
  EXPECT_EQ(results["api/a"], (QLDict{{"result", "0"}})) << "status 500 with JSON is a result";
  EXPECT_TRUE(results["api/b"].empty());
  EXPECT_TRUE(results["api/c"].empty());
  EXPECT_EQ(results.size(), 3u);
}

TEST_F(Request, UntrustedServerFailsTheExchange) {
  testsupport::PlatformServer server;
  ASSERT_TRUE(server.started());
  // SSL_CERT_FILE names the certificates to trust. With it removed before the request, nothing
  // vouches for the local server's certificate, and the exchange fails before the request is
  // written.
  unsetenv("SSL_CERT_FILE");
  int calls = 0;
  QLNetwork::sharedInstance().sendRequestWithURL(server.tlsBase() + "api/game-config", QLDict::object(), header(),
                                                 [&](QLHttpRequest& r) {
                                                   ++calls;
                                                   EXPECT_TRUE(r.result().empty());
                                                 });
  ASSERT_TRUE(settle());
  // A failed exchange still reports to its target, once and with an empty result.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(server.requests().empty()) << "nothing was sent to it";
}

TEST_F(Request, FiveRequestsFourSlotsAndTimeOut) {
  testsupport::PlatformServer server;
  ASSERT_TRUE(server.started());
  // Four holds for five requests: the fifth finds none left and is answered normally.
  for (int i = 0; i < 4; ++i) server.force("api/held", {{"hold", true}});
  // Stepped time begins before the requests are made, so their time-outs run on it and a minute
  // passes without waiting for one.
  testsupport::SteppedClock stepped;
  std::vector<std::string> errors;
  std::vector<std::shared_ptr<QLHttpRequest>> requests;
  for (int i = 0; i < 5; ++i) {
    requests.push_back(QLNetwork::sharedInstance().sendRequestWithURL(
        server.plainBase() + "api/held", QLDict::object(), header(),
        [&errors](QLHttpRequest& r) { errors.push_back(r.error().domain + ":" + std::to_string(r.error().code)); }));
  }
  hostkit::OperationQueue& queue = QLNetwork::sharedInstance().queue();
  EXPECT_EQ(queue.runningCount(), 4u);
  EXPECT_EQ(queue.waitingCount(), 1u);
  // The held four must reach the server, taking its holds, before stepped
  // time runs out theirs; stepped time stands still meanwhile.
  for (int polls = 0; server.requests().size() < 4 && polls < 600; ++polls) hostkit::RunLoop::main().runOnce(0.05);
  // The wait above gives up after 600 turns of at most 0.05 s, about 30 s, so a request that never
  // arrives fails here instead of hanging the test.
  ASSERT_EQ(server.requests().size(), 4u);
  // The held four end at their absolute time-out, once each; the fifth then runs.
  hostkit::RunLoop::main().stepRefreshes(59 * 60);
  // 59 * 60 refreshes at 60 a second are 59 s, still short of the time-out.
  EXPECT_TRUE(errors.empty());
  // These 61 make 3601 in all, just over 60 s, and the four held requests run out.
  hostkit::RunLoop::main().stepRefreshes(61);
  // The fifth may already have its reply by now: it was not held.
  ASSERT_GE(errors.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(errors[i], "Requset timeout:408");
  EXPECT_TRUE(requests[4]->isExecuting() || requests[4]->isFinished()) << "a slot freed for it";
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil([&] { return requests[4]->isFinished(); }, 60));
  ASSERT_EQ(errors.size(), 5u);
  // The target notes an error value for each request that ends, so the fifth adds an entry too,
  // but not the time-out's.
  EXPECT_NE(errors[4], "Requset timeout:408");
}

TEST_F(Request, CancelledRequestsCallNothing) {
  testsupport::PlatformServer server;
  ASSERT_TRUE(server.started());
  int calls = 0;
  auto running = QLBase::sharedInstance().sendRequestWithURL(server.plainBase() + "api/game-config", QLDict::object(),
                                                             header(), [&](QLHttpRequest&) { ++calls; });
  // Cancelled before the run loop has turned, the request is finished at once with code 123, and
  // its target is not told.
  QLBase::sharedInstance().clearDelegatesAndCancelWithObject(running);
  EXPECT_TRUE(running->isFinished());
  EXPECT_EQ(running->error().code, 123);
  // Gives a late reply the chance to reach the target before the calls are counted.
  ASSERT_TRUE(settle());
  EXPECT_EQ(calls, 0);
}

TEST_F(Request, WeiboRequestEscapesItsQuery) {
  auto request = QLNetwork::sharedInstance().sendWeiboRequestWithURL(
      "http://127.0.0.1:9/w", QLDict{{"a", "1 & b=2"}, {"c d", 3}}, [](const std::string&) {}, nullptr);
  // Names and values are both escaped. In "1 & b=2" the ampersand and equals sign become %26 and
  // %3D; left as they are, they would start a second parameter named b.
  EXPECT_EQ(request->request().url, "http://127.0.0.1:9/w?a=1%20%26%20b%3D2&c%20d=3");
  EXPECT_TRUE(request->request().body.empty());
  request->clearDelegatesAndCancel();
}

// The reply is handed over as it came, without being read as JSON, and the parameters go out as a
// JSON body instead of a multipart form.
TEST_F(Request, RawModeHandsOverTheBytes) {
  testsupport::PlatformServer server;
  ASSERT_TRUE(server.started());
  server.force("raw", {{"raw", "plain bytes"}});
  std::string bytes;
  QLNetwork::sharedInstance().sendRequestNotAESWithURL(
      server.plainBase() + "raw", QLDict{{"k", "v"}}, [&](const std::string& b) { bytes = b; }, nullptr);
  ASSERT_TRUE(settle());
  EXPECT_EQ(bytes, "plain bytes");
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["body_b64"], "eyJrIjoidiJ9");  // {"k":"v"}
}

TEST_F(Request, DownloadsUseTheCacheAndHoldTheirTargetWeakly) {
  testsupport::PlatformServer server;
  ASSERT_TRUE(server.started());
  // The number is never used: only the object's lifetime matters, as the download is to call back
  // while its target still exists.
  auto target = std::make_shared<int>(0);
  std::vector<std::string> got;
  int fails = 0;
  for (int i = 0; i < 2; ++i) {
    QLBase::sharedInstance().downtWithURL(
        server.plainBase() + "logo.png", target, [&](const std::string& bytes) { got.push_back(bytes); },
        [&] { ++fails; });
    // The first download has to finish before the second is asked for, or the cache would have
    // nothing to give.
    ASSERT_TRUE(settle());
  }
  ASSERT_EQ(got.size(), 2u);
  // A PNG file begins with one byte that is not text, followed by the letters PNG.
  EXPECT_EQ(got[0].substr(1, 3), "PNG");
  EXPECT_EQ(got[1], got[0]);
  EXPECT_EQ(server.requests().size(), 1u) << "the second came from the cache";

  // A failing download calls the fail target; a target gone first hears nothing.
  QLBase::sharedInstance().downtWithURL(
      "http://127.0.0.1:9/none", target, [&](const std::string&) { got.push_back(""); }, [&] { ++fails; });
  ASSERT_TRUE(settle());
  EXPECT_EQ(fails, 1);
  auto gone = std::make_shared<int>(0);
  QLBase::sharedInstance().downtWithURL(
      server.plainBase() + "other.png", gone, [&](const std::string&) { ++fails; }, [&] { ++fails; });
  // The target goes before the reply can be delivered. Both callbacks add to fails, so a call to
  // either would move it from 1.
  gone.reset();
  ASSERT_TRUE(settle());
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(Request, LoadingIndicatorsAreCountedPerView) {
  auto view = std::make_shared<hostkit::View>(hostkit::Rect{0, 0, 100, 100});
  QLBase::sharedInstance().showHUDwithView(*view, true);
  QLBase::sharedInstance().showHUDwithView(*view, true);
  EXPECT_EQ(view->subviews().size(), 2u);
  EXPECT_NE(dynamic_cast<hostkit::LoadingIndicator*>(view->hitTest({50, 50})), nullptr) << "touches are blocked";
  // One hide clears both indicators, so hides need not be paired with shows.
  QLBase::sharedInstance().hiddenHUDwithView(*view, true);
  EXPECT_TRUE(view->subviews().empty());
}

TEST_F(Request, JsonHelpers) {
  EXPECT_EQ(QLBase::jsonValueWithJson(R"({"a":1})"), (QLDict{{"a", 1}}));
  // Text that is not JSON gives an empty object, not null.
  EXPECT_EQ(QLBase::jsonValueWithJson("nope"), QLDict::object());
  // The keys keep the order in which they were given: b stays before a.
  EXPECT_EQ(QLBase::stringFromJson(QLDict{{"b", "x"}, {"a", 2}}), R"({"b":"x","a":2})");
}

}  // namespace

/*
 * Feeds frames to clients that were never connected and checks the callback and state that result,
 * then checks that without a connection sending fails and closing reports nothing. The recording
 * client takes the frames directly, so no server is needed.
 */
#include <gtest/gtest.h>

#include "tests/luasioclient/RecordingClient.h"

using testsupport::RecordingClient;

namespace {

struct DispatchCase {
  std::string frame;
  std::string kind;  // "" for no callback
  std::string text;
  int state;
};

TEST(SioClientDispatch, EachFrameTypeReachesItsCallbackAndState) {
  const DispatchCase cases[] = {
      {"1::", "connected", "", SioClient::kStateConnected},
      {"3:::hello", "message", "hello", SioClient::kStateNew},
      {"4:::{\"a\":1}", "json", "{\"a\":1}", SioClient::kStateNew},
      {"5:::{\"name\":\"n\",\"args\":[]}", "event", "{\"name\":\"n\",\"args\":[]}", SioClient::kStateNew},
      {"6:::4+[1]", "ack", "4+[1]", SioClient::kStateNew},
      {"7:::2+0", "error", "2+0", SioClient::kStateError},
      {"0::", "close", "server closed", SioClient::kStateClosed},
      {"2::", "", "", SioClient::kStateNew},
      {"8::x", "", "", SioClient::kStateNew},
      {"", "", "", SioClient::kStateNew},
  };
  for (const DispatchCase& c : cases) {
    // Each row gets a fresh client because the state carries over: the "7:::2+0" row ends in the
    // error state, and the next would start from it.
    RecordingClient client;
    client.receive(c.frame);
    // Frames of type 2 and 8 and the empty frame must record nothing; the state check below still
    // applies to them.
    if (c.kind.empty()) {
      EXPECT_TRUE(client.events.empty()) << c.frame;
    } else {
      ASSERT_EQ(client.events.size(), 1u) << c.frame;
      EXPECT_EQ(client.events[0].kind, c.kind) << c.frame;
      EXPECT_EQ(client.events[0].text, c.text) << c.frame;
    }
    EXPECT_EQ(client.getState(), c.state) << c.frame;
  }
}

TEST(SioClientDispatch, SendAndCloseWithoutAConnection) {
  RecordingClient client;
  EXPECT_FALSE(client.sendText("3:::x"));  // new
  client.close();
  EXPECT_EQ(client.getState(), SioClient::kStateClosed);
  EXPECT_TRUE(client.events.empty());  // nothing was open, nothing to report
  EXPECT_FALSE(client.sendText("3:::x"));
  EXPECT_EQ(client.serviceConnection(10), -1);
}

}  // namespace

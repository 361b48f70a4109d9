// The scripts' socket client against a real socket.io 0.9 server, in both
// modes: serviced by its connection thread, or by main-thread calls.
#include "framework/socket/VLSocketClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "tests/support/hostkit/PeerProcess.h"

using testsupport::PeerProcess;
using testsupport::sioPeerCommand;

namespace {

enum class Mode { kThread, kMainThread };

struct Received {
  int type;
  std::string str;
};

class SocketClientTest : public ::testing::TestWithParam<Mode> {
 protected:
  VLSocketClient* client = VLSocketClient::getInstance();

  void SetUp() override { drain(); }

  void TearDown() override {
    client->close();
    EXPECT_TRUE(threadEnded());
    // Joined, as at exit: a thread left unjoined outlives the test.
    VLSocketClient::closeAtExit();
    drain();
    crane2d::CCPoolManager::getInstance()->pop();
  }

  // A connection thread leaves once its connection has ended.
  bool threadEnded() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (client->isThreadStarted() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !client->isThreadStarted();
  }

  void drain() {
    while (client->getFirstMessageInLua()) {
    }
  }

  void start(const std::vector<std::string>& options = {}) {
    peer = std::make_unique<PeerProcess>(sioPeerCommand(options));
    ASSERT_TRUE(peer->started());
    std::string url = "http://127.0.0.1:" + std::to_string(peer->port()) + "/socket.io/1/";
    client->init(url.c_str(), "127.0.0.1", peer->port(), "/socket.io/1/websocket/");
  }

  void connect() {
    if (GetParam() == Mode::kThread) {
      client->connectByThread(50);
    } else {
      client->connect();
    }
  }

  // The next message, serviced by the mode's means, within timeoutMs.
  bool next(Received* out, int timeoutMs = 10000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
      if (SocketMessage* message = client->getFirstMessageInLua()) {
        EXPECT_TRUE(message->hasValue);
        *out = {message->type, message->str};
        return true;
      }
      if (GetParam() == Mode::kMainThread) {
        client->runWithOutThread();
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
    return false;
  }

  // Skips messages until one of the type comes.
  std::string nextOfType(int type) {
    Received message;
    while (next(&message)) {
      if (message.type == type) return message.str;
    }
    ADD_FAILURE() << "no message of type " << type;
    return "";
  }

  void connected() {
    Received message;
    ASSERT_TRUE(next(&message));
    EXPECT_EQ(message.type, 1);
    EXPECT_EQ(message.str, "onConnected");
    EXPECT_TRUE(client->isConnected());
    EXPECT_FALSE(client->isConnecting());
  }

  std::string exchange(const char* frame, int type) {
    EXPECT_EQ(client->sendData(frame), 0) << frame;
    Received message;
    EXPECT_TRUE(next(&message)) << frame;
    EXPECT_EQ(message.type, type) << frame;
    return message.str;
  }

  std::unique_ptr<PeerProcess> peer;
};

TEST_P(SocketClientTest, EveryKindOfFrameBecomesAMessage) {
  start();
  EXPECT_EQ(client->getFirstMessageInLua(), nullptr);
  connect();
  if (GetParam() == Mode::kMainThread) {
    EXPECT_TRUE(client->isConnecting());
    EXPECT_TRUE(client->isConnected());  // connecting counts
  }
  connected();
  EXPECT_EQ(exchange("3:::hello", 3), "hello");
  EXPECT_EQ(exchange("4:::{\"n\":1}", 4), "{\"n\":1}");
  EXPECT_EQ(exchange("5:::{\"name\":\"echo\",\"args\":[true]}", 5), "{\"name\":\"echo\",\"args\":[true]}");
  EXPECT_EQ(exchange("5:3+::{\"name\":\"ack-me\",\"args\":[5]}", 6), "3+[5]");

  // Several sends in a row arrive in order.
  for (const char* frame : {"3:::a", "3:::b", "3:::c"}) EXPECT_EQ(client->sendData(frame), 0);
  for (const char* text : {"a", "b", "c"}) EXPECT_EQ(nextOfType(3), text);

  EXPECT_EQ(exchange("3:::error", 7), "2+0");
  EXPECT_TRUE(client->isError());
}

TEST_P(SocketClientTest, HeartbeatsKeepTheConnection) {
  start({"--heartbeat", "0.2"});
  connect();
  connected();
  for (int beat = 0; beat < 2; ++beat) EXPECT_EQ(nextOfType(5), "{\"name\":\"heartbeat-seen\"}");
  EXPECT_TRUE(client->isConnected());
}

TEST_P(SocketClientTest, ServerCloseAndActiveClose) {
  start();
  connect();
  connected();
  EXPECT_EQ(exchange("3:::close", 0), "server closed");
  EXPECT_TRUE(client->isClosed());
  EXPECT_EQ(client->sendData("3:::late"), 1);

  // A new connection after a close; closed by us this time.
  ASSERT_TRUE(threadEnded());
  connect();
  connected();
  client->close();
  EXPECT_TRUE(client->isClosed());
  Received message;
  ASSERT_TRUE(next(&message));
  EXPECT_EQ(message.type, 0);
  EXPECT_EQ(message.str, "active closed");
  client->close();  // already closed: nothing more
  EXPECT_FALSE(next(&message, 300));
}

// A close, init and connect in one go reach the new server once the old
// connection's thread (or close) has ended; nothing is dropped.
TEST_P(SocketClientTest, CloseInitConnectReachesTheNewServer) {
  start();
  connect();
  connected();
  PeerProcess second(sioPeerCommand({}));
  ASSERT_TRUE(second.started());
  client->close();
  std::string url = "http://127.0.0.1:" + std::to_string(second.port()) + "/socket.io/1/";
  client->init(url.c_str(), "127.0.0.1", second.port(), "/socket.io/1/websocket/");
  connect();
  EXPECT_EQ(nextOfType(1), "onConnected");
  peer->stop();  // the old server is gone: the exchange is with the new one
  EXPECT_EQ(exchange("3:::hello", 3), "hello");
}

TEST_P(SocketClientTest, RefusedHandshakeIsAnErrorMessage) {
  start();
  int port = peer->port();
  peer->stop();
  std::string url = "http://127.0.0.1:" + std::to_string(port) + "/socket.io/1/";
  client->init(url.c_str(), "127.0.0.1", port, "/socket.io/1/websocket/");
  connect();
  Received message;
  ASSERT_TRUE(next(&message));
  EXPECT_EQ(message.type, 7);
  EXPECT_NE(message.str.find("onnect"), std::string::npos) << message.str;
  EXPECT_TRUE(client->isError());
  EXPECT_EQ(client->runWithOutThread(), 0);
}

TEST_P(SocketClientTest, SecondConnectWhileConnectedDoesNothing) {
  start();
  connect();
  connected();
  connect();
  client->connectByThread(50);
  EXPECT_EQ(exchange("3:::still here", 3), "still here");
  Received message;
  EXPECT_FALSE(next(&message, 300));  // no second connection came up
}

INSTANTIATE_TEST_SUITE_P(Modes, SocketClientTest, ::testing::Values(Mode::kThread, Mode::kMainThread),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                           return info.param == Mode::kThread ? std::string("ConnectionThread")
                                                              : std::string("MainThread");
                         });

}  // namespace

// The client against a real socket.io 0.9 server (npm socket.io@0.9.19) and
// the scripted HTTP peer, all on loopback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/luasioclient/RecordingClient.h"
#include "tests/support/hostkit/PeerProcess.h"
#include "tests/support/hostkit/TestCertificates.h"

using testsupport::PeerProcess;
using testsupport::RecordingClient;
using testsupport::TestCertificates;
using testsupport::httpPeerCommand;
using testsupport::sioPeerCommand;

namespace {

// The client appends the session id to this path: session "abc123" gives
// "/socket.io/1/websocket/abc123".
const char kWebSocketPath[] = "/socket.io/1/websocket/";

void initFor(SioClient& client, const char* scheme, int port) {
  std::string url = std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + "/socket.io/1/";
  client.init(url.c_str(), "127.0.0.1", port, kWebSocketPath, false);
}

// Gives each test a client already connected to its own server process. The peer is declared
// before the client, so the client is destroyed first, while its server still exists.
class SioServerTest : public ::testing::Test {
 protected:
  void SetUp() override { start({}); }

  // A test may call this again to swap in a server with other options: the old process object is
  // replaced and the client is initialised for the new port.
  void start(const std::vector<std::string>& options) {
    peer = std::make_unique<PeerProcess>(sioPeerCommand(options));
    ASSERT_TRUE(peer->started());
    initFor(client, "http", peer->port());
    client.connect();
    ASSERT_EQ(client.getState(), SioClient::kStateConnecting);
    // The state is still connecting when connect() returns; the connected event arrives only
    // through the servicing inside waitFor.
    ASSERT_TRUE(client.waitFor("connected"));
    ASSERT_EQ(client.getState(), SioClient::kStateConnected);
  }

  // Sends a frame and returns the text of the first event of that kind recorded once the wait has
  // begun. Events of other kinds are passed over, and the text stays empty if the wait fails.
  std::string exchange(const std::string& frame, const std::string& kind) {
    EXPECT_TRUE(client.sendText(frame));
    std::string text;
    EXPECT_TRUE(client.waitFor(kind, &text)) << frame;
    return text;
  }

  std::unique_ptr<PeerProcess> peer;
  RecordingClient client;
};

TEST_F(SioServerTest, HandshakeGivesTheSessionAndPath) {
  EXPECT_GE(client.getSessionId().size(), 3u);
  EXPECT_EQ(client.getHeartbeat(), 60);  // the server's heartbeat timeout field
  EXPECT_EQ(client.getConnectPath(), kWebSocketPath + client.getSessionId());
  EXPECT_GE(client.getFramesReceived(), 1u);
}

TEST_F(SioServerTest, MessagesJsonEventsAndAcknowledgements) {
  EXPECT_EQ(exchange("3:::hello", "message"), "hello");
  EXPECT_EQ(exchange("4:::{\"a\":[1,2]}", "json"), "{\"a\":[1,2]}");
  EXPECT_EQ(exchange("5:::{\"name\":\"echo\",\"args\":[\"x\",2]}", "event"), "{\"name\":\"echo\",\"args\":[\"x\",2]}");
  // The "7+" asks for an acknowledgement under id 7, and the data of the reply starts with that
  // same id.
  EXPECT_EQ(exchange("5:7+::{\"name\":\"ack-me\",\"args\":[\"y\"]}", "ack"), "7+[\"y\"]");
  EXPECT_EQ(exchange("3:::emit:news", "event"), "{\"name\":\"news\",\"args\":[{\"from\":\"server\"}]}");
}

TEST_F(SioServerTest, LargeFramesArriveWhole) {
  std::string big(20000, 'z');
  // The text is compared whole, so a reply handed on in pieces would fail at its first piece.
  EXPECT_EQ(exchange("3:::" + big, "message"), big);
}

TEST_F(SioServerTest, HeartbeatsAreAnsweredWithoutCallbacks) {
  // Replaces the server that SetUp started. The client gives no callback for a heartbeat, so the
  // server's own "heartbeat-seen" event is the sign that the answer arrived.
  start({"--heartbeat", "0.2"});
  std::string text;
  ASSERT_TRUE(client.waitFor("event", &text));
  EXPECT_EQ(text, "{\"name\":\"heartbeat-seen\"}");
  for (const auto& event : client.events) EXPECT_NE(event.kind, "message");
}

TEST_F(SioServerTest, ErrorFrameSetsTheErrorState) {
  EXPECT_EQ(exchange("3:::error", "error"), "2+0");
  EXPECT_EQ(client.getState(), SioClient::kStateError);
}

TEST_F(SioServerTest, ServerDisconnectAndDroppedConnectionClose) {
  EXPECT_EQ(exchange("3:::close", "close"), "server closed");
  EXPECT_EQ(client.getState(), SioClient::kStateClosed);
  // The socket closing after the disconnect frame is not a second close.
  client.serviceUntil([&] { return !client.hasContext(); }, 300);
  int closes = 0;
  for (const auto& event : client.events) closes += event.kind == "close";
  EXPECT_EQ(closes, 1);

  // The same client can connect again after a close, with no new init().
  client.connect();
  ASSERT_TRUE(client.waitFor("connected"));
  EXPECT_EQ(exchange("3:::drop", "close"), "server closed");
  EXPECT_EQ(client.sendText("3:::after"), false);
}

TEST_F(SioServerTest, ActiveCloseGoesOutAndIsReportedOnce) {
  client.close();
  EXPECT_EQ(client.getState(), SioClient::kStateClosed);
  // The close event is there before anything is serviced, so close() itself reports it, not the
  // socket closing later.
  ASSERT_FALSE(client.events.empty());
  EXPECT_EQ(client.events.back().kind, "close");
  EXPECT_EQ(client.events.back().text, "active closed");
  client.finishClose(5000);
  size_t count = client.events.size();
  client.serviceConnection(20);
  EXPECT_EQ(client.events.size(), count);
  EXPECT_FALSE(client.sendText("3:::x"));
}

TEST_F(SioServerTest, NothingIsReportedAfterAnActiveClose) {
  // A second client has the server write a frame to the first; once the
  // second hears back, that frame is waiting in the first one's socket.
  RecordingClient other;
  initFor(other, "http", peer->port());
  other.connect();
  ASSERT_TRUE(other.waitFor("connected"));
  ASSERT_TRUE(other.sendText("3:::tell-others:late"));
  ASSERT_TRUE(other.waitFor("message"));
  other.close();
  other.finishClose(5000);

  client.close();
  client.finishClose(5000);
  EXPECT_EQ(client.getState(), SioClient::kStateClosed);
  ASSERT_FALSE(client.events.empty());
  // If the waiting frame were still reported, its message event would follow the close event and
  // this check of the last event would fail.
  EXPECT_EQ(client.events.back().kind, "close");
  EXPECT_EQ(client.events.back().text, "active closed");
}

TEST(SioClientHandshake, ReplyFieldsAndMissingSession) {
  std::string script = testing::TempDir() + "sio_handshake.json";
  // The stream is a temporary, so the script is flushed and closed at the end of this statement,
  // before the peer process is started on it.
  std::ofstream(script) << R"({"routes": {
      "/good/": {"body": "abc123:25:60:websocket"},
      "/short/": {"body": "ab"}}})";
  PeerProcess http(httpPeerCommand(script));
  ASSERT_TRUE(http.started());
  std::string base = "http://127.0.0.1:" + std::to_string(http.port());

  RecordingClient good;
  good.init((base + "/good/").c_str(), "127.0.0.1", http.port(), kWebSocketPath, false);
  good.connect();
  // The reply splits at its colons into session "abc123" and heartbeat 25. The handshake is
  // complete when connect() returns, so nothing has to be serviced before these checks.
  EXPECT_EQ(good.getSessionId(), "abc123");
  EXPECT_EQ(good.getHeartbeat(), 25);
  EXPECT_EQ(good.getConnectPath(), std::string(kWebSocketPath) + "abc123");
  // The HTTP peer refuses the WebSocket upgrade.
  std::string text;
  ASSERT_TRUE(good.waitFor("error", &text));
  EXPECT_EQ(text, "websocket connect error");
  EXPECT_EQ(good.getState(), SioClient::kStateError);

  RecordingClient shortReply;
  shortReply.init((base + "/short/").c_str(), "127.0.0.1", http.port(), kWebSocketPath, false);
  shortReply.connect();
  // The handshake reader alone would take "ab" as a session id; it is the client that refuses one
  // so short, and it makes no WebSocket context.
  ASSERT_EQ(shortReply.events.size(), 1u);
  EXPECT_EQ(shortReply.events[0].kind, "handshake-error");
  EXPECT_EQ(shortReply.events[0].text, "handshake no sid");
  EXPECT_EQ(shortReply.getState(), SioClient::kStateError);
  EXPECT_FALSE(shortReply.hasContext());
}

TEST(SioClientHandshake, RefusedHandshakes) {
  // Nothing listens: libcurl's failure is the handshake error.
  PeerProcess gone(sioPeerCommand());
  ASSERT_TRUE(gone.started());
  // Taken while the peer still runs; stopping it then leaves a port number that was in use a
  // moment ago and now has no listener.
  int port = gone.port();
  gone.stop();
  RecordingClient client;
  initFor(client, "http", port);
  client.connect();
  ASSERT_EQ(client.events.size(), 1u);
  EXPECT_EQ(client.events[0].kind, "handshake-error");
  // Leaves out the first letter to match both "connect" and "Connect", as the wording is
  // libcurl's.
  EXPECT_NE(client.events[0].text.find("onnect"), std::string::npos) << client.events[0].text;
  EXPECT_EQ(client.getState(), SioClient::kStateError);

  // The server refuses the handshake: its error page is no session.
  PeerProcess refusing(sioPeerCommand({"--refuse"}));
  ASSERT_TRUE(refusing.started());
  RecordingClient refused;
  initFor(refused, "http", refusing.port());
  refused.connect();
  // The result is not asserted because the refusal may already have been reported as a handshake
  // error inside connect(); the checks below hold for either kind.
  refused.waitFor("error", nullptr, 5000);
  EXPECT_EQ(refused.getState(), SioClient::kStateError);
  EXPECT_FALSE(refused.events.empty());
  for (const auto& event : refused.events) EXPECT_NE(event.kind, "connected");
}

class SioTlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(certificates.made());
    // The variable belongs to the whole process, so TearDown has to remove it or later tests would
    // run with this authority too.
    setenv("SSL_CERT_FILE", certificates.file("ca.pem").c_str(), 1);
  }
  void TearDown() override { unsetenv("SSL_CERT_FILE"); }
  TestCertificates certificates;
};

// The handshake follows its https address with verification; the WebSocket
// then goes without TLS to the host and port given, so a TLS-only server
// answers it with an error, never a connection.
TEST_F(SioTlsTest, HttpsHandshakeIsVerifiedAndTheWebSocketGoesPlain) {
  PeerProcess peer(sioPeerCommand({"--tls", certificates.file("server.pem"), certificates.file("server.key")}));
  ASSERT_TRUE(peer.started());
  RecordingClient client;
  initFor(client, "https", peer.port());
  client.connect();
  client.waitFor("error", nullptr, 5000);
  ASSERT_FALSE(client.events.empty());
  for (const auto& event : client.events) {
    // Getting past the handshake shows that the certificate was accepted; the failure has to come
    // from the WebSocket step.
    EXPECT_NE(event.kind, "handshake-error") << event.text;
    EXPECT_NE(event.kind, "connected");
  }
}

TEST_F(SioTlsTest, UntrustedCertificateIsRefused) {
  PeerProcess peer(sioPeerCommand({"--tls", certificates.file("untrusted.pem"), certificates.file("untrusted.key")}));
  ASSERT_TRUE(peer.started());
  RecordingClient client;
  initFor(client, "https", peer.port());
  client.connect();
  // The failure is recorded when connect() returns, with no servicing, so it comes from the
  // handshake and not from the WebSocket.
  ASSERT_EQ(client.events.size(), 1u);
  EXPECT_EQ(client.events[0].kind, "handshake-error");
  EXPECT_EQ(client.getState(), SioClient::kStateError);
}

}  // namespace

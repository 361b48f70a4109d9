// TLS with a CA made at test time: verification stays on, and redirects never
// step down from https to http.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/network/CommunicationManager.h"
#include "tests/framework/network/TaskWaiter.h"
#include "tests/support/hostkit/HttpPeer.h"
#include "tests/support/hostkit/TestCertificates.h"

using testsupport::HttpPeer;
using testsupport::TaskWaiter;
using testsupport::TestCertificates;

namespace {

using nlohmann::json;

// Four local peers serve each test: a plain one, one whose certificate the test CA vouches for,
// one it does not, and a plain one that redirects to the trusted one.
class TlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(certificates.made());
    // Set before a request is made, so that verification looks up the CA made for this test;
    // TearDown unsets it again.
    setenv("SSL_CERT_FILE", certificates.file("ca.pem").c_str(), 1);
    // The peers start in this order because the redirects need finished addresses: /down on the
    // trusted peer names the plain one, and /up names the trusted one.
    plain = std::make_unique<HttpPeer>(json{{"/file", {{"body", "plain content"}}}});
    ASSERT_TRUE(plain->started());
    trusted = std::make_unique<HttpPeer>(json{
                                             {"/ok", {{"body", "{\"secure\":true}"}}},
                                             {"/file", {{"body", "secure content"}}},
                                             {"/down", {{"redirect", plain->url("/file")}}},
                                         },
                                         certificates.file("server.pem"), certificates.file("server.key"));
    ASSERT_TRUE(trusted->started());
    untrusted = std::make_unique<HttpPeer>(json{{"/ok", {{"body", "{}"}}}, {"/file", {{"body", "x"}}}},
                                           certificates.file("untrusted.pem"), certificates.file("untrusted.key"));
    ASSERT_TRUE(untrusted->started());
    up = std::make_unique<HttpPeer>(json{{"/up", {{"redirect", trusted->url("/file")}}}});
    ASSERT_TRUE(up->started());
  }

  void TearDown() override { unsetenv("SSL_CERT_FILE"); }

  // Waits for the task, then copies its status and reply before removing it, since both are looked
  // up by the id. The reply is left in the fixture for the caller.
  int finish(int id) {
    EXPECT_TRUE(waiter.waitFor(id));
    int status = CommunicationManager::instance()->getFinishedTaskStatus(id);
    reply = CommunicationManager::instance()->getJsonTaskResponse(id);
    CommunicationManager::instance()->removeFinishedTask(id);
    return status;
  }

  int download(const std::string& url) {
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the task starts. A refused download must leave it there.
    std::ofstream(target) << "old content";
    return finish(CommunicationManager::instance()->addFileTask(target.c_str(), url.c_str(), 1));
  }

  std::string content() {
    std::ifstream in(target);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Declared before the peers, so it is destroyed after them.
  TestCertificates certificates;
  std::unique_ptr<HttpPeer> plain, trusted, untrusted, up;
  TaskWaiter waiter;
  std::string reply;
  std::string target = testing::TempDir() + "tls-download.bin";
};

TEST_F(TlsTest, JsonRequestsVerifyThePeer) {
  EXPECT_EQ(finish(CommunicationManager::instance()->addJsonTask("{}", trusted->url("/ok").c_str(), 0)), 0);
  EXPECT_EQ(reply, "{\"secure\":true}");
  // A transport failure is reported as 3000 plus the curl code; peer verification is 60, giving
  // 3060.
  EXPECT_EQ(finish(CommunicationManager::instance()->addJsonTask("{}", untrusted->url("/ok").c_str(), 0)),
            3000 + CURLE_PEER_FAILED_VERIFICATION);
}

TEST_F(TlsTest, DownloadsVerifyThePeerAndNeverStepDown) {
  struct Case {
    std::string url;
    int status;
    const char* content;
  };
  const Case cases[] = {
      {trusted->url("/file"), 0, "secure content"},
      {untrusted->url("/file"), 3000 + CURLE_PEER_FAILED_VERIFICATION, "old content"},
      {trusted->url("/down"), 3000 + CURLE_UNSUPPORTED_PROTOCOL, "old content"},  // https -> http refused
      {up->url("/up"), 0, "secure content"},                                       // http -> https allowed
  };
  for (const Case& c : cases) {
    EXPECT_EQ(download(c.url), c.status) << c.url;
    EXPECT_EQ(content(), c.content) << c.url;
  }
  // The refused redirect must not even reach the plain peer. The http to https case starts at
  // another peer, so it cannot add a request here.
  EXPECT_TRUE(plain->requests().empty());
}

}  // namespace

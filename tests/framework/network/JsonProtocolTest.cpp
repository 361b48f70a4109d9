// The JSON request protocol end to end: the headers and body the server
// receives for each setting, and replies decoded as their headers say.
#include <gtest/gtest.h>

#include <string>

#include "framework/crypto/PlatformTool.h"
#include "framework/head/AppInformation.h"
#include "framework/network/CommunicationManager.h"
#include "tests/framework/network/TaskWaiter.h"
#include "tests/support/hostkit/Compression.h"
#include "tests/support/hostkit/HttpPeer.h"

using testsupport::HttpPeer;
using testsupport::TaskWaiter;

namespace {

using testsupport::deflated;
using testsupport::gzipped;

using nlohmann::json;

const std::string kRequest = R"({"action":"login","args":{"name":"player"}})";
const std::string kReply = R"({"result":"0","data":{"gold":120,"text":"a reply with some repetition repetition"}})";

// Lets compressed bytes travel in the peer's JSON script, whose strings must be valid UTF-8.
std::string base64(const std::string& bytes) {
  return PlatformTool::base64_encode(bytes);
}

// Runs requests through the real CommunicationManager while changing process-wide settings, which
// are saved before and put back after each test.
class JsonProtocolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppInformation* settings = AppInformation::getInstance();
    // The order in saved is zip, enc, epush; TearDown relies on the same order.
    saved[0] = settings->vl_zip_support;
    saved[1] = settings->vl_enc_support;
    saved[2] = settings->epush;
    savedAgent = settings->getValue("vl-agent");
    // Key 1 enciphers replies, while key 0 is the one for request bodies.
    std::string replyKey = settings->get_key(1);
    std::string length = std::to_string(kReply.size());
    // The paths cover each way a reply can be packed. In /both the text is compressed first and
    // enciphered second, so the client has to undo the cipher before it inflates. /nospace uses a
    // raw header line because the missing space after the colon is the point of that case.
    peer = std::make_unique<HttpPeer>(json{
        {"/echo", {{"echo", true}}},
        {"/enc", {{"headers", {{"vl-response-enc", "1"}}},
                  {"body", PlatformTool::aes_encrypt_base64_encode(kReply, replyKey)}}},
        {"/zip", {{"headers", {{"vl-response-length", length}, {"vl-response-enc", "0"}}},
                  {"body_b64", base64(deflated(kReply))}}},
        {"/both", {{"headers", {{"vl-response-length", length}, {"vl-response-enc", "1"}}},
                   {"body", PlatformTool::aes_encrypt_base64_encode(deflated(kReply), replyKey)}}},
        {"/nospace", {{"raw_headers", {"vl-response-length:" + length}}, {"body_b64", base64(deflated(kReply))}}},
        {"/badenc", {{"headers", {{"vl-response-enc", "1"}}}, {"body", "not cipher text"}}},
        {"/badzip", {{"headers", {{"vl-response-length", length}}}, {"body", kReply}}},
        {"/huge", {{"headers", {{"vl-response-length", "9000000000000"}}}, {"body_b64", base64(deflated(kReply))}}},
        {"/gzip", {{"headers", {{"Content-Encoding", "gzip"}}}, {"body_b64", base64(gzipped(kReply))}}},
    });
    ASSERT_TRUE(peer->started());
  }

  // The settings object is a singleton, so without this the last configuration would leak into
  // later tests.
  void TearDown() override {
    AppInformation* settings = AppInformation::getInstance();
    settings->vl_zip_support = saved[0];
    settings->vl_enc_support = saved[1];
    settings->epush = saved[2];
    settings->setValue("vl-agent", savedAgent);
  }

  // Must be called before send, since the request is built from these settings.
  void configure(bool zip, bool enc, bool epush, const std::string& agent) {
    AppInformation* settings = AppInformation::getInstance();
    settings->vl_zip_support = zip;
    settings->vl_enc_support = enc;
    settings->epush = epush;
    settings->setValue("vl-agent", agent);
  }

  // Sends kRequest to the path; returns the status and sets the reply.
  int send(const std::string& path, std::string* reply) {
    int id = CommunicationManager::instance()->addJsonTask(kRequest.c_str(), peer->url(path).c_str(), 0);
    EXPECT_TRUE(waiter.waitFor(id)) << path;
    int status = CommunicationManager::instance()->getFinishedTaskStatus(id);
    *reply = CommunicationManager::instance()->getJsonTaskResponse(id);
    // The reply has been copied into the caller's string by now, so it outlives the removed task.
    CommunicationManager::instance()->removeFinishedTask(id);
    return status;
  }

  bool saved[3];
  std::string savedAgent;
  std::unique_ptr<HttpPeer> peer;
  TaskWaiter waiter;
};

TEST_F(JsonProtocolTest, RequestHeadersAndBodyFollowTheSettings) {
  struct Case {
    bool zip, enc, epush;
    std::string agent;
    bool zipHeader;
    std::string encHeader;  // "" = absent
    bool enciphered;
  };
  // The zip header follows zip alone. The cipher header needs enc: it is "1" with enc only and "2"
  // when epush is set too, and only that last combination enciphers the request body.
  const Case cases[] = {
      {false, false, false, "", false, "", false},
      {true, false, false, "", true, "", false},
      {false, true, false, "", false, "1", false},
      {false, false, true, "", false, "", false},  // epush alone changes nothing
      {false, true, true, "", false, "2", true},
      {true, true, true, "game/4.4 (linux)", true, "2", true},
      {true, true, false, "game/4.4 (linux)", true, "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("zip " + std::to_string(c.zip) + " enc " + std::to_string(c.enc) + " epush " +
                 std::to_string(c.epush) + " agent '" + c.agent + "'");
    configure(c.zip, c.enc, c.epush, c.agent);
    std::string echoed;
    ASSERT_EQ(send("/echo", &echoed), 0);
    // send returns only after its task has finished, so the newest recorded request is the one
    // just made.
    HttpPeer::Request request = peer->requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Content-Type"), "application/json;charset=UTF-8");
    // Presence is checked apart from the value, so a header sent with an empty value would not
    // pass as absent.
    EXPECT_EQ(request.hasHeader("vl-zip-support"), c.zipHeader);
    if (c.zipHeader) {
      EXPECT_EQ(request.header("vl-zip-support"), "1");
    }
    // With compressed replies offered, no transfer compression is asked for.
    EXPECT_EQ(request.header("Accept-Encoding"), c.zipHeader ? "" : "gzip");
    EXPECT_EQ(request.header("vl-enc-support"), c.encHeader);
    EXPECT_EQ(request.hasHeader("User-Agent"), !c.agent.empty());
    EXPECT_EQ(request.header("User-Agent"), c.agent);
    // The length must count the body as sent, which for an enciphered request is the base64 text
    // and not the original JSON.
    EXPECT_EQ(request.header("Content-Length"), std::to_string(request.body.size()));
    if (c.enciphered) {
      std::string requestKey = AppInformation::getInstance()->get_key(0);
      // Comparing with a fresh encipherment works because the same text and key give the same
      // result; the next check shows that the body can also be turned back.
      EXPECT_EQ(request.body, PlatformTool::aes_encrypt_base64_encode(kRequest, requestKey));
      EXPECT_EQ(PlatformTool::base64_decode_aes_decrypt(request.body, requestKey), kRequest);
    } else {
      EXPECT_EQ(request.body, kRequest);
    }
  }
}

// The echo path returns the request body and sets no reply headers that ask for decoding, so the
// two replies are the enciphered bodies themselves. Their equality shows that nothing random goes
// into the cipher text.
TEST_F(JsonProtocolTest, SameTextEnciphersToTheSameBody) {
  configure(true, true, true, "");
  std::string first, second;
  ASSERT_EQ(send("/echo", &first), 0);
  ASSERT_EQ(send("/echo", &second), 0);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, kRequest);
}

TEST_F(JsonProtocolTest, RepliesAreDecodedAsTheirHeadersSay) {
  // Both kinds of packed reply are offered, but the request body stays plain because epush is off.
  configure(true, true, false, "");
  struct Case {
    const char* path;
    int status;
    std::string reply;
  };
  // This is 3000 + 61 = 3061, the same status for a cipher failure, a broken stream and an
  // impossible length.
  const int undecodable = 3000 + CURLE_BAD_CONTENT_ENCODING;
  // kReply has 83 bytes, so /nospace announces "83" but is read as 3: inflating stops after three
  // bytes, which stay in the reply although the status is an error. The other failures leave an
  // empty reply.
  const Case cases[] = {
      {"/enc", 0, kReply},
      {"/zip", 0, kReply},
      {"/both", 0, kReply},
      // The length is read without its first digit, so the stream does not fit.
      {"/nospace", undecodable, kReply.substr(0, std::stoul(std::to_string(kReply.size()).substr(1)))},
      {"/badenc", undecodable, ""},
      {"/badzip", undecodable, ""},
      {"/huge", undecodable, ""},
  };
  for (const Case& c : cases) {
    std::string reply;
    EXPECT_EQ(send(c.path, &reply), c.status) << c.path;
    EXPECT_EQ(reply, c.reply) << c.path;
  }
}

// With zip off the client asks for gzip through Accept-Encoding. The reply carries no vl-response
// headers, so the text must already be unpacked when the transfer hands it over.
TEST_F(JsonProtocolTest, TransferCompressionIsUndoneByLibcurl) {
  configure(false, false, false, "");
  std::string reply;
  EXPECT_EQ(send("/gzip", &reply), 0);
  EXPECT_EQ(reply, kReply);
}

}  // namespace

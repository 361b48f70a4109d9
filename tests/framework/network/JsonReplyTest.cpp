/*
 * Checks reply decoding without a network. Header lines are parsed into a length and a cipher
 * flag, and these two values decide how decodeJsonReply unpacks the body in place and which
 * outcome it reports. The decoding tests set both values directly, so a parsing error cannot
 * disturb them.
 */
#include "framework/network/JsonReply.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "framework/crypto/PlatformTool.h"
#include "tests/support/hostkit/Compression.h"

namespace {

using testsupport::deflated;

// As long as the wrong key used below, so that case differs in the key's content and not in its
// length.
const std::string kKey = "0123456789abcdef0123456789ABCDEF";

std::string enciphered(const std::string& bytes) {
  return PlatformTool::aes_encrypt_base64_encode(bytes, kKey);
}

TEST(JsonReplyHeaders, ReadsTheTwoValuesFromAnyLine) {
  struct Case {
    std::string line;
    long length;
    long enc;
  };
  // A line that sets neither value leaves both at 0. Numbers are read up to the first other
  // character, so "7abc" gives 7, and a number too large for a long stops at LONG_MAX.
  const Case cases[] = {
      {"vl-response-length: 120\r\n", 120, 0},
      {"vl-response-length:120\r\n", 20, 0},  // one character is skipped after the colon
      {"vl-response-enc: 1\r\n", 0, 1},
      {"vl-response-enc: 0\r\n", 0, 0},
      {"X-Old-vl-response-length: 7abc\r\n", 7, 0},
      {"VL-RESPONSE-LENGTH: 9\r\n", 0, 0},  // names are case-sensitive
      {"vl-response-length:", 0, 0},
      {"vl-response-length: -5\r\n", -5, 0},
      {"vl-response-length: 99999999999999999999999\r\n", LONG_MAX, 0},
      {"Content-Length: 12\r\n", 0, 0},
  };
  for (const Case& c : cases) {
    // A fresh object for each line keeps a value from an earlier case from passing as this one's.
    JsonReplyHeaders headers;
    headers.readLine(c.line.data(), c.line.size());
    EXPECT_EQ(headers.responseLength, c.length) << c.line;
    EXPECT_EQ(headers.responseEnc, c.enc) << c.line;
  }
}

TEST(JsonReply, DecodesAsTheHeadersSay) {
  const std::string json = R"({"result":"0","data":{"items":[1,2,3],"name":"a reply long enough to compress well"}})";
  const std::string zipped = deflated(json);
  const long size = static_cast<long>(json.size());
  // A marker for the table, not an expected body; the loop below treats it specially.
  const std::string kPrefix = "(a prefix of the text)";
  struct Case {
    const char* name;
    long length;
    long enc;
    std::string body;
    JsonReplyOutcome outcome;
    std::string result;
  };
  // Any length other than 0 means a compressed body, so -3 is a mismatch and not plain text. A
  // length of 20 that is too short for the stream fails but keeps the first 20 bytes.
  const Case cases[] = {
      {"plain", 0, 0, json, JsonReplyOutcome::kDecoded, json},
      {"enciphered only", 0, 1, enciphered(json), JsonReplyOutcome::kDecoded, json},
      {"compressed only", size, 0, zipped, JsonReplyOutcome::kDecoded, json},
      {"enciphered and compressed", size, 1, enciphered(zipped), JsonReplyOutcome::kDecoded, json},
      {"negative length is no plain reply", -3, 0, zipped, JsonReplyOutcome::kLengthMismatch, ""},
      {"not base64 cipher text", 0, 1, "%%%%", JsonReplyOutcome::kUndecipherable, ""},
      {"wrong key", 0, 1, PlatformTool::aes_encrypt_base64_encode(json, std::string(32, 'k')),
       JsonReplyOutcome::kUndecipherable, ""},
      {"not zlib", size, 0, json, JsonReplyOutcome::kUninflatable, ""},
      {"truncated stream", size, 0, zipped.substr(0, zipped.size() / 2), JsonReplyOutcome::kUninflatable, kPrefix},
      {"length shorter than the stream", 20, 0, zipped, JsonReplyOutcome::kUninflatable, json.substr(0, 20)},
      {"length no body can give", 4000000000L, 0, zipped, JsonReplyOutcome::kLengthMismatch, ""},
      {"length on an empty body", 5, 0, "", JsonReplyOutcome::kLengthMismatch, ""},
  };
  for (const Case& c : cases) {
    JsonReplyHeaders headers;
    headers.responseLength = c.length;
    headers.responseEnc = c.enc;
    // Decoding overwrites its argument, so it works on a copy of the table's body.
    std::string body = c.body;
    EXPECT_EQ(decodeJsonReply(headers, kKey, &body), c.outcome) << c.name;
    // How much text half a stream yields is up to zlib, so only a shorter, matching beginning is
    // required.
    if (c.result == kPrefix) {
      EXPECT_LT(body.size(), json.size()) << c.name;
      EXPECT_EQ(json.compare(0, body.size(), body), 0) << c.name;  // what was inflated before the error
    } else {
      EXPECT_EQ(body, c.result) << c.name;
    }
  }
}

// The announced length is an upper limit: the text has 11 bytes, 100 are announced, and the body
// must end up with exactly 11.
TEST(JsonReply, LongerAnnouncedLengthKeepsWhatTheStreamGives) {
  const std::string json = "{\"ok\":true}";
  JsonReplyHeaders headers;
  headers.responseLength = 100;  // the stream ends first: it is complete
  std::string body = deflated(json);
  EXPECT_EQ(decodeJsonReply(headers, kKey, &body), JsonReplyOutcome::kDecoded);
  EXPECT_EQ(body, json);
}

}  // namespace

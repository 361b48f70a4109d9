/*
 * Checks the two parsers, one for frames and one for the handshake reply, on well-formed, short
 * and odd input. No client or connection is involved.
 */
#include "luasioclient/SioFrame.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct FrameCase {
  std::string frame;
  char type;
  std::string data;
};

TEST(SioFrame, ReadsTypeAndDataAfterTheThirdColon) {
  const FrameCase cases[] = {
      {"3:::hello", '3', "hello"},
      {"1::", '1', ""},
      {"0::", '0', ""},
      {"2::", '2', ""},
      {"5:::{\"name\":\"x\",\"args\":[1]}", '5', "{\"name\":\"x\",\"args\":[1]}"},
      {"6:::1+[\"x\"]", '6', "1+[\"x\"]"},
      {"3:7+:/chat:a:b:c", '3', "a:b:c"},
      {"7:::2+0", '7', "2+0"},
      {"4:::", '4', ""},
      {"9", '9', ""},
      {"", 0, ""},
  };
  for (const FrameCase& c : cases) {
    SioFrame frame = readSioFrame(c.frame.data(), c.frame.size());
    EXPECT_EQ(frame.type, c.type) << c.frame;
    EXPECT_EQ(std::string(frame.data, frame.dataLength), c.data) << c.frame;
    // The data is a view into the input that reaches its end even when empty: for "9" it must
    // point just past the digit.
    EXPECT_EQ(frame.data + frame.dataLength, c.frame.data() + c.frame.size()) << c.frame;
  }
}

struct HandshakeCase {
  std::string reply;
  std::string sessionId;
  int heartbeat;
};

TEST(SioFrame, ReadsTheHandshakeReply) {
  const HandshakeCase cases[] = {
      {"abc123:25:60:websocket", "abc123", 25},
      {"ab", "ab", 0},
      {"abcdef", "abcdef", 0},
      {"abc:", "abc", 0},
      {"abc:x5", "abc", 0},
      {"abc:1234567890123", "abc", 1234567890},
      {"abc:9999999999", "abc", INT_MAX},
      {":25:60", "", 25},
      {std::string(200, 's') + ":7", std::string(127, 's'), 7},
  };
  // At most ten digits count, so "1234567890123" gives 1234567890, while the ten digits
  // "9999999999" exceed an int and give INT_MAX. A session id is cut to 127 characters, yet the
  // heartbeat after its colon is still read.
  for (const HandshakeCase& c : cases) {
    SioHandshake reply = readSioHandshake(c.reply.data(), c.reply.size());
    EXPECT_EQ(reply.sessionId, c.sessionId) << c.reply;
    EXPECT_EQ(reply.heartbeat, c.heartbeat) << c.reply;
  }
}

}  // namespace

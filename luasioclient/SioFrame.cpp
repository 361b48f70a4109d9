/*
 * Reads socket.io 0.9 text in one forward scan for colons. The frame reader copies nothing, so the
 * caller's buffer must outlive the result.
 */
#include "luasioclient/SioFrame.h"

#include <climits>

namespace {

const size_t kMaxSessionId = 127;
const size_t kMaxHeartbeatDigits = 10;

}  // namespace

SioFrame readSioFrame(const char* frame, size_t length) {
  SioFrame result;
  result.data = frame + length;
  if (length == 0) return result;
  result.type = frame[0];
  int colons = 0;
  for (size_t i = 0; i < length; ++i) {
    // For "5:::{}" the third colon is at index 3, so data starts at 4 with length 2.
    if (frame[i] == ':' && ++colons == 3) {
      result.data = frame + i + 1;
      result.dataLength = length - i - 1;
      break;
    }
  }
  return result;
}

SioHandshake readSioHandshake(const char* reply, size_t length) {
  SioHandshake result;
  size_t i = 0;
  while (i < length && reply[i] != ':') ++i;
  result.sessionId.assign(reply, i < kMaxSessionId ? i : kMaxSessionId);
  if (i == length) return result;
  long long heartbeat = 0;
  // The increment skips the colon first. Ten digits fit in long long, and larger values are
  // clamped to INT_MAX afterwards.
  for (size_t digits = 0; ++i < length && digits < kMaxHeartbeatDigits; ++digits) {
    if (reply[i] < '0' || reply[i] > '9') break;
    heartbeat = heartbeat * 10 + (reply[i] - '0');
  }
  result.heartbeat = heartbeat > INT_MAX ? INT_MAX : static_cast<int>(heartbeat);
  return result;
}

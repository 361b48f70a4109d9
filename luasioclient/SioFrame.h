#ifndef LUASIOCLIENT_SIOFRAME_H
#define LUASIOCLIENT_SIOFRAME_H

#include <cstddef>
#include <string>

// A socket.io 0.9 frame: type digit, ":", message id, ":", endpoint, ":", data.
struct SioFrame {
  char type = 0;             // the first character; 0 for an empty frame
  const char* data = nullptr;  // everything after the third colon (inside the frame)
  size_t dataLength = 0;     // 0 when the frame has fewer than three colons
};

SioFrame readSioFrame(const char* frame, size_t length);

// The handshake reply: session id, ":", heartbeat interval, ":", further fields.
struct SioHandshake {
  std::string sessionId;  // the characters before the first colon, at most 127
  int heartbeat = 0;      // the digits right after that colon, at most 10
};

SioHandshake readSioHandshake(const char* reply, size_t length);

#endif

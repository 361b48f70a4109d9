// The socket.io frame reader and the handshake reply reader, and a frame's
// dispatch through the client (no connection).
#include <cstddef>
#include <cstdint>
#include <string>

#include "luasioclient/SioClient.h"
#include "luasioclient/SioFrame.h"

namespace {

// Runs the input through the frame reader, the handshake reader and the client's own dispatch. The
// client's callbacks are overridden with empty bodies, and feed() hands bytes to onRecv as if they
// had come from a connection, so dispatch runs without a network.
class QuietClient : public SioClient {
 public:
  void feed(const std::string& frame) { onRecv(frame.c_str(), frame.size()); }
  void onHandshakeError(const char*) override {}
  void onError(const char*) override {}
  void onConnected() override {}
  void onClose(const char*) override {}
  void onJson(const char*, size_t, const char*, size_t) override {}
  void onMessage(const char*, size_t, const char*, size_t) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  SioFrame frame = readSioFrame(text, size);
  // The payload must lie inside the input; an empty one may start right at its end.
  if (frame.data < text || frame.data + frame.dataLength > text + size) __builtin_trap();
  SioHandshake handshake = readSioHandshake(text, size);
  if (handshake.sessionId.size() > 127 || handshake.heartbeat < 0) __builtin_trap();
  QuietClient client;
  client.feed(std::string(text, size));
  return 0;
}

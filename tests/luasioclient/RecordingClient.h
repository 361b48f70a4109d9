/*
 * Turns the client's callbacks into a list of events that a test can compare, and drives the
 * connection without a second thread. Callbacks append to the shared event list, and the waiting
 * calls service the connection and look at that list between rounds, so a test sends a frame and
 * then waits for its answer.
 */
#ifndef TESTS_LUASIOCLIENT_RECORDINGCLIENT_H
#define TESTS_LUASIOCLIENT_RECORDINGCLIENT_H

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "luasioclient/SioClient.h"

namespace testsupport {

// A client that records every callback as (kind, text) and is serviced on the
// test's own thread.
class RecordingClient : public SioClient {
 public:
  struct Event {
    std::string kind;
    std::string text;
  };

  void onHandshakeError(const char* text) override { events.push_back({"handshake-error", text}); }
  void onError(const char* text) override { events.push_back({"error", text}); }
  void onConnected() override { events.push_back({"connected", ""}); }
  void onClose(const char* text) override { events.push_back({"close", text}); }
  void onJson(const char* data, size_t length, const char*, size_t) override { record("json", data, length); }
  void onMessage(const char* data, size_t length, const char*, size_t) override { record("message", data, length); }
  void onEvent(const char* data, size_t length, const char*, size_t) override { record("event", data, length); }
  void onAck(const char* data, size_t length, const char*, size_t) override { record("ack", data, length); }

  // Hands a frame straight to the receive handler, so dispatch can be tested with no socket.
  void receive(const std::string& frame) { onRecv(frame.c_str(), frame.size()); }

  // Services until the predicate holds or timeoutMs passes.
  bool serviceUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      // A negative result ends the wait early; done() is asked once more because that last round
      // may have recorded the awaited event.
      if (serviceConnection(50) < 0) return done();
    }
    return true;
  }

  // Services until an event of that kind comes after those already recorded,
  // returning its text.
  bool waitFor(const std::string& kind, std::string* text = nullptr, int timeoutMs = 10000) {
    // The predicate captures seen by reference, so on success it rests on the match: with 3 events
    // already recorded and the match at index 4, events[4] gives the text.
    size_t seen = events.size();
    bool found = serviceUntil([&] {
      for (; seen < events.size(); ++seen) {
        if (events[seen].kind == kind) return true;
      }
      return false;
    }, timeoutMs);
    if (found && text) *text = events[seen].text;
    return found;
  }

  bool sendText(const std::string& frame) { return send(frame.c_str(), frame.size(), false) == 0; }

  std::vector<Event> events;

 private:
  void record(const char* kind, const char* data, size_t length) {
    events.push_back({kind, std::string(data, length)});
  }
};

}  // namespace testsupport

#endif

#ifndef HOSTKIT_NET_LOOPBACKDATAGRAMRECEIVER_H
#define HOSTKIT_NET_LOOPBACKDATAGRAMRECEIVER_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace hostkit {

// Receives the datagrams sent to a UDP port of the loopback address, so only
// senders on this host reach it. A thread of its own receives them; each is
// handed to the handler on the main run loop, in arrival order, as text cut at
// `maxLength` bytes and at its first zero byte. Empty datagrams are skipped.
// Destruction (on the main thread) stops and joins the thread; texts not yet
// handed on are dropped.
class LoopbackDatagramReceiver {
 public:
  using Handler = std::function<void(const std::string& text)>;

  // Port 0 takes any free port. When the socket cannot be opened or bound
  // nothing is received and failure() says why.
  LoopbackDatagramReceiver(std::uint16_t port, std::size_t maxLength, Handler handler);
  ~LoopbackDatagramReceiver();
  LoopbackDatagramReceiver(const LoopbackDatagramReceiver&) = delete;
  LoopbackDatagramReceiver& operator=(const LoopbackDatagramReceiver&) = delete;

  bool isListening() const { return thread_.joinable(); }
  std::uint16_t boundPort() const { return boundPort_; }
  const std::string& failure() const { return failure_; }

 private:
  struct Inbox;

  bool open(std::uint16_t port);
  void receiveLoop();

  std::size_t maxLength_;
  std::shared_ptr<Inbox> inbox_;
  int socket_ = -1;
  int wake_[2] = {-1, -1};
  std::uint16_t boundPort_ = 0;
  std::string failure_;
  std::thread thread_;
};

}  // namespace hostkit

#endif

/*
 * Receives loopback UDP datagrams on a worker thread and passes their text to a handler on the
 * main loop. The worker queues each text in a shared inbox and posts a task that drains it. The
 * inbox is held by shared_ptr, so a task that runs after the receiver is gone finds it closed. A
 * pipe wakes the worker out of its endless poll at shutdown.
 */
#include "hostkit/net/LoopbackDatagramReceiver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "hostkit/app/RunLoop.h"

namespace hostkit {

// The texts received and not yet handed on, shared with the tasks posted to
// the main loop so that a task outliving the receiver finds it closed.
struct LoopbackDatagramReceiver::Inbox {
  std::mutex lock;
  std::deque<std::string> texts;
  Handler handler;
  bool closed = false;

  // Main loop: hands the queued texts on in order.
  void deliver() {
    std::unique_lock<std::mutex> hold(lock);
    // One task may drain several texts; the tasks posted for those then find the queue empty.
    while (!closed && !texts.empty()) {
      std::string text = std::move(texts.front());
      texts.pop_front();
      // The handler runs unlocked, so the worker can keep queueing and the handler may destroy the
      // receiver, whose destructor takes this lock. closed is read again afterwards.
      hold.unlock();
      handler(text);
      hold.lock();
    }
  }
};

LoopbackDatagramReceiver::LoopbackDatagramReceiver(std::uint16_t port, std::size_t maxLength, Handler handler)
    : maxLength_(maxLength), inbox_(std::make_shared<Inbox>()) {
  inbox_->handler = std::move(handler);
  // The run loop outlives the receiver: made first, destroyed after.
  RunLoop::main();
  if (!open(port)) return;
  thread_ = std::thread([this] { receiveLoop(); });
}

LoopbackDatagramReceiver::~LoopbackDatagramReceiver() {
  {
    std::lock_guard<std::mutex> hold(inbox_->lock);
    // Set before the join, so tasks still posted hand nothing on.
    inbox_->closed = true;
  }
  if (wake_[1] >= 0) {
    const char byte = 0;
    ssize_t written = write(wake_[1], &byte, 1);
    (void)written;
  }
  if (thread_.joinable()) thread_.join();
  // Closed only after the join, since the worker polls these descriptors.
  for (int fd : {socket_, wake_[0], wake_[1]}) {
    if (fd >= 0) close(fd);
  }
}

bool LoopbackDatagramReceiver::open(std::uint16_t port) {
  socket_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) {
    failure_ = std::string("no socket (") + std::strerror(errno) + ")";
    return false;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    failure_ = "cannot listen on 127.0.0.1:" + std::to_string(port) + " (" + std::strerror(errno) + ")";
    close(socket_);
    // Reset so the destructor does not close it a second time.
    socket_ = -1;
    return false;
  }
  socklen_t length = sizeof address;
  // Reads back the real port, which the system picks when port is 0.
  getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
  boundPort_ = ntohs(address.sin_port);
  if (pipe2(wake_, O_CLOEXEC) != 0) {
    failure_ = std::string("no wake-up pipe (") + std::strerror(errno) + ")";
    close(socket_);
    socket_ = -1;
    return false;
  }
  return true;
}

void LoopbackDatagramReceiver::receiveLoop() {
  // The extra byte holds the terminating zero after a datagram of full length.
  std::vector<char> buffer(maxLength_ + 1);
  pollfd fds[2] = {{socket_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  while (true) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Checked before the socket, so shutdown does not wait for pending datagrams.
    if (fds[1].revents) break;
    if (!(fds[0].revents & POLLIN)) continue;
    // The rest of a longer datagram is discarded: with maxLength_ 5, "abcdefgh" arrives as
    // "abcde".
    const ssize_t received = recv(socket_, buffer.data(), maxLength_, 0);
    if (received <= 0) continue;
    buffer[static_cast<size_t>(received)] = '\0';
    {
      std::lock_guard<std::mutex> hold(inbox_->lock);
      inbox_->texts.emplace_back(buffer.data());
    }
    RunLoop::main().post([inbox = inbox_] { inbox->deliver(); });
  }
}

}  // namespace hostkit

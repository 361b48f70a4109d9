#include "crane2d/platform/ios/AccelerometerSimulation.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "crane2d/platform/CCCommon.h"
#include "hostkit/app/RunLoop.h"

namespace crane2d {

namespace {

std::uint16_t g_port = AccelerometerSimulation::kPort;
// The live simulation, for tasks posted from its thread.
AccelerometerSimulation* g_simulation = nullptr;

std::vector<std::string> splitFields(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

double number(const std::string& field) { return std::strtod(field.c_str(), nullptr); }

}  // namespace

AccelerometerSimulation* AccelerometerSimulation::getAccelerometer() {
  static std::unique_ptr<AccelerometerSimulation> simulation(new AccelerometerSimulation());
  return simulation.get();
}

void AccelerometerSimulation::usePort(std::uint16_t port) { g_port = port; }

AccelerometerSimulation::AccelerometerSimulation() {
  // The run loop outlives the simulation: made first, destroyed after.
  hostkit::RunLoop::main();
  g_simulation = this;
  if (!openSocket(g_port)) return;
  m_thread = std::thread([this] { receiveLoop(); });
}

AccelerometerSimulation::~AccelerometerSimulation() {
  g_simulation = nullptr;
  m_stopping = true;
  if (m_wake[1] >= 0) {
    const char byte = 0;
    ssize_t written = write(m_wake[1], &byte, 1);
    (void)written;
  }
  if (m_thread.joinable()) m_thread.join();
  for (int fd : {m_socket, m_wake[0], m_wake[1]}) {
    if (fd >= 0) close(fd);
  }
}

bool AccelerometerSimulation::openSocket(std::uint16_t port) {
  m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (m_socket < 0) {
    CCLog("Accelerometer simulation: no socket (%s)", std::strerror(errno));
    return false;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    CCLog("Accelerometer simulation: cannot listen on 127.0.0.1:%u (%s)", port,
          std::strerror(errno));
    close(m_socket);
    m_socket = -1;
    return false;
  }
  socklen_t length = sizeof address;
  getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
  m_boundPort = ntohs(address.sin_port);
  if (pipe2(m_wake, O_CLOEXEC) != 0) {
    close(m_socket);
    m_socket = -1;
    return false;
  }
  return true;
}

void AccelerometerSimulation::receiveLoop() {
  char buffer[kBufferSize + 1];
  pollfd fds[2] = {{m_socket, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
  while (!m_stopping) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents) break;
    if (!(fds[0].revents & POLLIN)) continue;
    ssize_t received = recv(m_socket, buffer, kBufferSize, 0);
    if (received <= 0) continue;
    buffer[received] = '\0';
    {
      std::lock_guard<std::mutex> hold(m_notificationLock);
      m_notifications.emplace_back(buffer);
    }
    hostkit::RunLoop::main().post([] {
      if (g_simulation) g_simulation->handleQueue();
    });
  }
}

void AccelerometerSimulation::handleQueue() {
  std::unique_lock<std::mutex> hold(m_notificationLock);
  while (!m_notifications.empty()) {
    std::string text = std::move(m_notifications.front());
    m_notifications.pop_front();
    hold.unlock();
    processNotification(text);
    hold.lock();
  }
}

void AccelerometerSimulation::processNotification(const std::string& text) {
  std::vector<std::string> fields = splitFields(text);
  if (fields.size() < 5) return;
  m_accObject.timestamp = number(fields[1]);
  m_accObject.x = number(fields[2]);
  m_accObject.y = number(fields[3]);
  m_accObject.z = number(fields[4]);
  if (m_receiver) m_receiver(this, &m_accObject);
}

}  // namespace crane2d

#ifndef CRANE2D_PLATFORM_IOS_ACCELEROMETERSIMULATION_H
#define CRANE2D_PLATFORM_IOS_ACCELEROMETERSIMULATION_H

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace crane2d {

// A simulated sample.
struct UIAccelerationSimulation {
  double timestamp = 0;
  double x = 0;
  double y = 0;
  double z = 0;
};

// Stands in for the system accelerometer object: listens on UDP port 10552
// of the loopback address only, takes each datagram as text
// "tag,time stamp,x,y,z" and hands the sample to its receiver on the main
// thread. Nothing in the shell sets a receiver. The receive thread hands
// texts over through a locked queue and the main run loop; it is stopped
// and joined at exit.
class AccelerometerSimulation {
 public:
  using Receiver = std::function<void(AccelerometerSimulation*, const UIAccelerationSimulation*)>;

  static constexpr std::uint16_t kPort = 10552;
  // Longest datagram read; longer ones are cut.
  static constexpr std::size_t kBufferSize = 1024;

  // The simulation, made (and its socket opened) on first use.
  static AccelerometerSimulation* getAccelerometer();
  // Before the first use only: the port to bind (0 for any free one).
  static void usePort(std::uint16_t port);

  ~AccelerometerSimulation();

  void setDelegate(Receiver receiver) { m_receiver = std::move(receiver); }
  bool hasDelegate() const { return static_cast<bool>(m_receiver); }
  // Whether the socket is bound and the receive thread runs.
  bool isListening() const { return m_thread.joinable(); }
  std::uint16_t boundPort() const { return m_boundPort; }

  // Main thread: parses one text and hands the sample on.
  void processNotification(const std::string& text);

 private:
  AccelerometerSimulation();
  bool openSocket(std::uint16_t port);
  void receiveLoop();
  // Main thread: processes the queued texts in order.
  void handleQueue();

  int m_socket = -1;
  int m_wake[2] = {-1, -1};
  std::uint16_t m_boundPort = 0;
  std::atomic<bool> m_stopping{false};
  std::thread m_thread;
  std::mutex m_notificationLock;
  std::deque<std::string> m_notifications;
  UIAccelerationSimulation m_accObject;
  Receiver m_receiver;
};

}  // namespace crane2d

#endif

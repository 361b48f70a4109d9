#ifndef CRANE2D_PLATFORM_IOS_ACCELEROMETERSIMULATION_H
#define CRANE2D_PLATFORM_IOS_ACCELEROMETERSIMULATION_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "hostkit/net/LoopbackDatagramReceiver.h"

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
// thread. Nothing in the shell sets a receiver. The socket and its receive
// thread are the platform's (hostkit); they stop at exit.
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

  void setDelegate(Receiver receiver) { m_receiver = std::move(receiver); }
  bool hasDelegate() const { return static_cast<bool>(m_receiver); }
  // Whether the socket is bound and the receive thread runs.
  bool isListening() const { return m_udpSocket->isListening(); }
  std::uint16_t boundPort() const { return m_udpSocket->boundPort(); }

  // Main thread: parses one text and hands the sample on.
  void processNotification(const std::string& text);

 private:
  AccelerometerSimulation();

  UIAccelerationSimulation m_accObject;
  Receiver m_receiver;
  // Last, so it stops before the sample and the receiver go.
  std::unique_ptr<hostkit::LoopbackDatagramReceiver> m_udpSocket;
};

}  // namespace crane2d

#endif

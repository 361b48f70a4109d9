/*
 * Checks two sources of acceleration samples: device motion, where a strong reading becomes one
 * fixed marker for the delegate, and a simulation that reads comma-separated text from UDP
 * datagrams on loopback. Samples are delivered through the main run loop, so a test sends, runs
 * the loop and only then looks at what arrived. Both sources are shared objects that outlive a
 * test, so a receiver living on a test's stack is cleared before the test returns.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "crane2d/platform/CCAccelerometer.h"
#include "crane2d/platform/ios/AccelerometerSimulation.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/MotionManager.h"

namespace {

using namespace crane2d;

// Stores copies of the samples, so they can be read after the callback has returned.
class Receiver : public CCAccelerometerDelegate {
 public:
  void didAccelerate(CCAcceleration* a) override { samples.push_back(*a); }
  std::vector<CCAcceleration> samples;
};

// Handles what is already waiting, with a zero timeout, until runOnce returns false. It doesn't
// wait for later events.
void pump() {
  while (hostkit::RunLoop::main().runOnce(0)) {
  }
}

TEST(Accelerometer, ShakesBecomeMarkersForOneReceiver) {
  Receiver receiver;
  CCAccelerometer* accelerometer = CCAccelerometer::sharedAccelerometer();
  accelerometer->setDelegate(&receiver);
  accelerometer->setDelegate(&receiver);  // set twice: still one marker per shake
  EXPECT_EQ(hostkit::MotionDriver::managerCount(), 1);

  struct Reading {
    double x, y, z;
    bool shake;
  };
  // On x and y the size counts in both directions and must be above 1: 1.0 is no shake, 1.01 and
  // -1.2 are. On z only the positive side counts, above 1.5: 1.5 is no shake, 1.6 is, and -3 is
  // not.
  const Reading table[] = {
      {0, 0, -1, false},    {1.0, 0, 0, false}, {1.01, 0, 0, true}, {-1.2, 0, 0, true},
      {0, -1.5, 0, true},   {0, 0, 1.5, false}, {0, 0, 1.6, true},  {0, 0, -3, false},
  };
  for (const Reading& r : table) {
    receiver.samples.clear();
    hostkit::MotionDriver::send(r.x, r.y, r.z);
    pump();
    ASSERT_EQ(receiver.samples.size(), r.shake ? 1u : 0u) << r.x << "," << r.y << "," << r.z;
    if (r.shake) {
      const CCAcceleration& m = receiver.samples[0];
      // The marker has the same values for every shake and carries nothing of the reading: 1.01 on
      // x alone still gives 1.9 on all three axes.
      EXPECT_EQ(m.x, 1.9);
      EXPECT_EQ(m.y, 1.9);
      EXPECT_EQ(m.z, 1.9);
      EXPECT_EQ(m.timestamp, 123321.0);
    }
  }

  accelerometer->setDelegate(nullptr);
  receiver.samples.clear();
  hostkit::MotionDriver::send(3, 3, 3);
  pump();
  EXPECT_TRUE(receiver.samples.empty()) << "cleared: nothing delivered";

  accelerometer->setDelegate(&receiver);
  hostkit::MotionDriver::send(3, 3, 3);
  pump();
  EXPECT_EQ(receiver.samples.size(), 1u);
  EXPECT_EQ(hostkit::MotionDriver::managerCount(), 1) << "no second motion manager";
  accelerometer->setDelegate(nullptr);
}

TEST(AccelerometerSimulation, LoopbackDatagramsReachItsReceiverOnTheMainLoop) {
  // Port 0 lets the system pick a free port, which boundPort() reports below, so the test can't
  // clash with a port in use.
  AccelerometerSimulation::usePort(0);
  AccelerometerSimulation* simulation = AccelerometerSimulation::getAccelerometer();
  ASSERT_TRUE(simulation->isListening());
  EXPECT_FALSE(simulation->hasDelegate());

  std::vector<UIAccelerationSimulation> seen;
  simulation->setDelegate(
      [&](AccelerometerSimulation*, const UIAccelerationSimulation* s) { seen.push_back(*s); });

  int sender = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(sender, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(simulation->boundPort());
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  auto sendText = [&](const std::string& text) {
    sendto(sender, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  };

  // The five fields with their commas take 23 bytes and 1001 nines fill up to 1024, so the cut
  // falls just before "overflow". The datagram must still count as a sample, with timestamp 2.5.
  std::string longText = "tag,2.5,0.5,0.25,0.125,";
  longText += std::string(1024 - longText.size(), '9');
  longText += "overflow";
  sendText("tag,1.0,0.1,0.2,0.3");
  sendText("tag,1.0,0.1,0.2");       // four fields: ignored
  sendText("x,abc,1e1,,-2");         // not numbers read as 0
  sendText(longText);                // cut at 1024 bytes
  sendText("done,9,9,9,9");

  // Five datagrams are sent but four samples are expected, as the one with four fields gives none.
  // The "done" sample goes last, so waiting for the fourth also gives the others their turn.
  hostkit::RunLoop::main().runUntil([&] { return seen.size() >= 4; }, 5);
  close(sender);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].timestamp, 1.0);
  EXPECT_DOUBLE_EQ(seen[0].x, 0.1);
  EXPECT_DOUBLE_EQ(seen[0].z, 0.3);
  // The fields after the tag are timestamp, x, y and z: "abc" and the empty field read as 0, and
  // "1e1" reads as 10.
  EXPECT_EQ(seen[1].timestamp, 0);
  EXPECT_EQ(seen[1].x, 10);
  EXPECT_EQ(seen[1].y, 0);
  EXPECT_EQ(seen[1].z, -2);
  EXPECT_EQ(seen[2].timestamp, 2.5);
  EXPECT_EQ(seen[3].timestamp, 9);
  // The callback refers to the local `seen`, so it must be gone before the test returns.
  simulation->setDelegate(nullptr);
}

TEST(AccelerometerSimulation, ClearingAReceiverOpensTheSimulationWithoutOne) {
  AccelerometerSimulation::usePort(0);
  CCAccelerometer::sharedAccelerometer()->setDelegate(nullptr);
  AccelerometerSimulation* simulation = AccelerometerSimulation::getAccelerometer();
  EXPECT_FALSE(simulation->hasDelegate());
  simulation->processNotification("a,1,2,3,4");  // reaches no one
}

// The first socket binds with port 0 and getsockname tells which port it got. Pointing the
// simulation at that port makes its own bind fail, and it must then report that it isn't
// listening. ntohs is needed because sin_port is in network byte order.
TEST(AccelerometerSimulation, ABusyPortLeavesItOff) {
  int holder = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  socklen_t length = sizeof at;
  getsockname(holder, reinterpret_cast<sockaddr*>(&at), &length);
  AccelerometerSimulation::usePort(ntohs(at.sin_port));
  EXPECT_FALSE(AccelerometerSimulation::getAccelerometer()->isListening());
  close(holder);
}

}  // namespace

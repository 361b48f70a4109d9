/*
 * Drives the accelerometer by handing samples straight to the delegate registered on
 * CCAccelerometer, then looks at which native and script callbacks ran. VLAccelerometer keeps its
 * state in statics, so the fixture opens one callback before each test and afterwards closes every
 * id and resets the threshold. The tests cover the threshold, the kept sample, and opening and
 * closing callbacks, also from inside a callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/platform/CCAccelerometer.h"
#include "framework/movieclip/delegate/VLAccelerometer.h"
#include "tests/support/crane2d/RecordingScriptEngine.h"

using namespace crane2d;
using namespace vortlane;
using testsupport::ScopedScriptEngine;

namespace {

// A native callback that records the samples it sees and may act on the feed.
class Receiver : public CCObject {
 public:
  // Records first, so a call that closes its own callback still counts. openOnCall is cleared
  // after one use, while closeOnCall stays set and closes the same id again on later calls.
  void onSample(CCObject* object) {
    samples.push_back(static_cast<VLAcceleration*>(object)->z);
    if (closeOnCall >= 0) VLAccelerometer::close(closeOnCall);
    if (openOnCall) VLAccelerometer::open(this, static_cast<SEL_CallFuncO>(&Receiver::onSample));
    openOnCall = false;
  }
  std::vector<double> samples;
  // Ids start at 0, so a negative value means close nothing.
  int closeOnCall = -1;
  bool openOnCall = false;
};

SEL_CallFuncO onSample() { return static_cast<SEL_CallFuncO>(&Receiver::onSample); }

void feed(double x, double y, double z) {
  CCAcceleration sample;
  sample.x = x;
  sample.y = y;
  sample.z = z;
  sample.timestamp = 1;
  CCAccelerometerDelegate* receiver = CCAccelerometer::sharedAccelerometer()->getDelegate();
  // ASSERT needs a void function and leaves only feed, not the test that called it.
  ASSERT_NE(receiver, nullptr);
  receiver->didAccelerate(&sample);
}

class AccelerometerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    receiver = new Receiver();
    first = VLAccelerometer::open(receiver, onSample());
  }
  void TearDown() override {
    // Goes through all ids up to the highest, including those a test has already closed.
    for (int id = 0; id <= VLAccelerometer::index; ++id) VLAccelerometer::close(id);
    VLAccelerometer::setDistance(0);
    VLAccelerometer::setIsNew();
    receiver->release();
    CCPoolManager::getInstance()->pop();
  }
  ScopedScriptEngine scripts;
  Receiver* receiver = nullptr;
  int first = 0;
};

TEST_F(AccelerometerTest, ThresholdDecidesWhatReachesTheCallbacks) {
  // One axis reaching the threshold in size is enough, and equality passes: -0.6 and 0.5 go
  // through. The last sample fails although its combined length is about 0.69, because neither
  // axis reaches 0.5.
  const struct {
    double x, y, z;
    bool passes;
  } cases[] = {{0.1, 0.2, -0.6, true}, {0.1, 0.2, 0.3, false}, {0.5, 0, 0, true}, {-0.49, 0.49, 0, false}};
  VLAccelerometer::setDistance(0.5);
  size_t seen = 0;
  double sumX = 0;
  for (const auto& c : cases) {
    feed(c.x, c.y, c.z);
    // Refused samples count towards the sum too: 0.1 + 0.1 + 0.5 - 0.49 = 0.21.
    sumX += c.x;
    if (c.passes) ++seen;
    EXPECT_EQ(receiver->samples.size(), seen) << c.x << " " << c.y << " " << c.z;
  }
  EXPECT_DOUBLE_EQ(VLAccelerometer::getAllVLAcceleration()->x, sumX);
}

TEST_F(AccelerometerTest, KeptSampleStaysUntilReadAndScriptsAreCalledToo) {
  const int script = VLAccelerometer::open(1000, 4);
  feed(0, 0, 1);
  feed(0, 0, 2);
  EXPECT_TRUE(VLAccelerometer::getIsNew());
  // The first unread sample is kept while the current one moves on to 2. Reading with true gives
  // it up, so the next sample, 3, is kept in its place.
  EXPECT_DOUBLE_EQ(VLAccelerometer::getVLAcceleration(true)->z, 1);
  EXPECT_DOUBLE_EQ(VLAccelerometer::getCurrentVLAcceleration()->z, 2);
  EXPECT_FALSE(VLAccelerometer::getIsNew());
  feed(0, 0, 3);
  EXPECT_DOUBLE_EQ(VLAccelerometer::getVLAcceleration(false)->z, 3);
  EXPECT_EQ(scripts.engine->count("executeVLAccelerationCallback"), 3);
  VLAccelerometer::close(script);
}

TEST_F(AccelerometerTest, ClosingTheLastCallbackClosesAndReopeningClearsTheSum) {
  feed(1, 1, 1);
  VLAccelerometer::close(first);
  EXPECT_FALSE(VLAccelerometer::isOpened);
  EXPECT_EQ(CCAccelerometer::sharedAccelerometer()->getDelegate(), nullptr);
  first = VLAccelerometer::open(receiver, onSample());
  EXPECT_TRUE(VLAccelerometer::isOpened);
  EXPECT_DOUBLE_EQ(VLAccelerometer::getAllVLAcceleration()->x, 0);
  // Opening without a callback answers false while the feed is already open.
  EXPECT_FALSE(VLAccelerometer::open());
}

TEST_F(AccelerometerTest, CallbacksMayCloseAndOpenCallbacksWhileCalled) {
  auto* second = new Receiver();
  const int secondID = VLAccelerometer::open(second, onSample());
  receiver->closeOnCall = secondID;  // the first closes the second before its turn
  receiver->openOnCall = true;       // and opens a new one, first called next sample
  feed(0, 0, 1);
  EXPECT_EQ(receiver->samples.size(), 1u);
  EXPECT_TRUE(second->samples.empty());
  // The callback opened during the first sample shares this receiver, so it closes the same,
  // already closed id again.
  receiver->closeOnCall = first;  // closes itself
  feed(0, 0, 2);
  EXPECT_EQ(receiver->samples.size(), 3u);  // itself, then the callback it opened
  second->release();
}

}  // namespace

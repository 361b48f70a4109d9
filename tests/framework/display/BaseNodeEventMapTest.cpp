/*
 * Checks that listeners mapped through a VLBaseNode disappear with the node, even from a
 * dispatcher that outlives it. Both listeners are first shown to work; then the one on the outside
 * dispatcher is unmapped by hand, mapped again and left for the node's destruction to remove.
 */
#include <gtest/gtest.h>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "framework/display/VLBaseNode.h"
#include "framework/eventmap/VLBaseEventDispatcher.h"
#include "framework/eventmap/VLEvent.h"

using namespace crane2d;
using namespace vortlane;

namespace {

constexpr int kType = 515151;

class Counter : public CCObject {
 public:
  void onEvent(VLEvent*) { ++count; }
  int count = 0;
};

TEST(BaseNodeEventMap, DestroyingTheNodeRemovesTheListenersItMapped) {
  VLBaseEventDispatcher* other = new VLBaseEventDispatcher();
  Counter counter;
  auto* node = new VLBaseNode();
  node->mapEventListener(other, kType, &counter, vlevent_selector(Counter::onEvent), 0);
  node->mapEventListener(node->getEventDispatcher(), kType, &counter, vlevent_selector(Counter::onEvent), 0);
  // Repeated calls must answer the same map object.
  EXPECT_EQ(node->getEventMap(), node->getEventMap());
  EXPECT_TRUE(other->dispatchEvent(VLEvent::gerVLEvent(kType)));
  EXPECT_TRUE(node->getEventDispatcher()->dispatchEvent(VLEvent::gerVLEvent(kType)));
  EXPECT_EQ(counter.count, 2);

  node->unmapEventListener(other, kType, &counter, vlevent_selector(Counter::onEvent));
  EXPECT_FALSE(other->hasEventListener(kType));
  node->mapEventListener(other, kType, &counter, vlevent_selector(Counter::onEvent), 0);
  node->release();
  // The node may live until the pool is drained, so this has to come before the check.
  CCPoolManager::getInstance()->pop();
  EXPECT_FALSE(other->hasEventListener(kType));
  other->release();
  CCPoolManager::getInstance()->pop();
}

}  // namespace

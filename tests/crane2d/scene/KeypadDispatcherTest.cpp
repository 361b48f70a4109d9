/*
 * Follows a delegate's retain count while it is registered, removed and purged, to show what the
 * keypad dispatcher holds. The pool is drained before each count is read, so that deferred
 * releases have taken effect.
 */
#include <gtest/gtest.h>

#include "crane2d/keypad_dispatcher/CCKeypadDispatcher.h"
#include "tests/crane2d/scene/SceneTestSupport.h"

namespace {

using namespace crane2d;

// Joins reference counting with the delegate interface; the inherited callbacks are enough here.
class KeypadLayer : public CCObject, public CCKeypadDelegate {};

TEST(KeypadRegistry, HoldsOneRetainPerRegistration) {
  auto* layer = new KeypadLayer();
  CCKeypadDispatcher* registry = CCKeypadDispatcher::sharedDispatcher();
  EXPECT_EQ(CCKeypadDispatcher::sharedDispatcher(), registry);

  registry->addDelegate(layer);
  registry->addDelegate(layer);  // no duplicate check: two registrations
  testsupport::drainPool();
  // One count from new plus one for each of the two registrations. Each removal then takes off a
  // single registration.
  EXPECT_EQ(layer->retainCount(), 3u);
  registry->removeDelegate(layer);
  testsupport::drainPool();
  EXPECT_EQ(layer->retainCount(), 2u);

  auto* stranger = new KeypadLayer();
  registry->removeDelegate(stranger);  // never added: nothing changes
  registry->removeDelegate(nullptr);
  registry->addDelegate(nullptr);
  testsupport::drainPool();
  EXPECT_EQ(layer->retainCount(), 2u);

  registry->removeDelegate(layer);
  testsupport::drainPool();
  EXPECT_EQ(layer->retainCount(), 1u);
  // Gives up the count from new, the last one left.
  layer->release();
  stranger->release();
  testsupport::drainPool();
}

TEST(KeypadRegistry, PurgeDropsEveryRegistrationAndStartsAfresh) {
  auto* layer = new KeypadLayer();
  CCKeypadDispatcher::sharedDispatcher()->addDelegate(layer);
  testsupport::drainPool();
  EXPECT_EQ(layer->retainCount(), 2u);

  CCKeypadDispatcher::purgeSharedDispatcher();
  testsupport::drainPool();
  // The purge released the registration, leaving just the test's own count.
  EXPECT_EQ(layer->retainCount(), 1u);

  // The next registry is a new, empty one: removing finds nothing to release.
  CCKeypadDispatcher* fresh = CCKeypadDispatcher::sharedDispatcher();
  fresh->removeDelegate(layer);
  testsupport::drainPool();
  EXPECT_EQ(layer->retainCount(), 1u);
  layer->release();
  testsupport::drainPool();
}

}  // namespace

/*
 * Checks that a multiplex layer has at most one of its layers as a child while its array keeps the
 * others alive for switching back. Parent pointers show which layer is on display, and reference
 * counts show who still holds a layer. The tests therefore retain the layers themselves and drain
 * the pool before trusting a count.
 */
#include <gtest/gtest.h>

#include "crane2d/actions/CCActionInterval.h"
#include "crane2d/cocoa/CCArray.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayerMultiplex.h"
#include "tests/support/crane2d/RenderReadback.h"

namespace {

using namespace crane2d;

// The one child shown, or null.
CCNode* shown(CCLayerMultiplex* multiplex) {
  if (multiplex->getChildrenCount() == 0) return nullptr;
  EXPECT_EQ(multiplex->getChildrenCount(), 1u);
  return static_cast<CCNode*>(multiplex->getChildren()->objectAtIndex(0));
}

CCAction* longAction() {
  auto* action = new CCActionInterval();
  // Ten seconds, and no test here advances time, so it cannot finish by itself before the switch
  // removes it.
  action->initWithDuration(10);
  action->autorelease();
  return action;
}

TEST(LayerMultiplex, ShowsOneLayerAtATimeAndKeepsTheOthers) {
  CCLayer* a = CCLayer::node();
  CCLayer* b = CCLayer::node();
  // Our own references let the counts be read even after the multiplex has let a layer go.
  a->retain();
  b->retain();
  CCLayerMultiplex* multiplex = CCLayerMultiplex::layerWithLayer(a);
  multiplex->retain();
  multiplex->addLayer(b);
  multiplex->addLayer(nullptr);
  testsupport::drainPool();

  EXPECT_EQ(shown(multiplex), a);
  EXPECT_EQ(b->getParent(), nullptr) << "added, not shown";
  EXPECT_EQ(multiplex->getContentSize().width, 0) << "no layer init";

  a->runAction(longAction());
  multiplex->switchTo(1);
  EXPECT_EQ(shown(multiplex), b);
  EXPECT_EQ(a->getParent(), nullptr);
  EXPECT_EQ(a->numberOfRunningActions(), 0u) << "removed with cleanup";
  EXPECT_EQ(a->retainCount(), 2u) << "ours and the array's";

  multiplex->switchTo(0);
  EXPECT_EQ(shown(multiplex), a);

  // Leaving a layer for good drops the array's reference and its slot.
  multiplex->switchToAndReleaseMe(1);
  testsupport::drainPool();
  EXPECT_EQ(shown(multiplex), b);
  EXPECT_EQ(a->retainCount(), 1u);
  // The emptied slot stays in the array, so indices do not shift and b is still found at 1.
  multiplex->switchTo(0);
  EXPECT_EQ(shown(multiplex), nullptr) << "an emptied slot shows nothing";
  multiplex->switchTo(1);
  EXPECT_EQ(shown(multiplex), b);
  multiplex->switchTo(7);
  EXPECT_EQ(shown(multiplex), nullptr) << "past the end shows nothing";
  // Nothing was on display after index 7, so there is no slot to empty and b is simply shown.
  multiplex->switchToAndReleaseMe(1);
  EXPECT_EQ(shown(multiplex), b);

  multiplex->release();
  testsupport::drainPool();
  EXPECT_EQ(b->retainCount(), 1u) << "the array let go";
  a->release();
  b->release();
  testsupport::drainPool();
}

TEST(LayerMultiplex, NullFirstLayerShowsNothing) {
  CCLayerMultiplex* multiplex = CCLayerMultiplex::layerWithLayer(nullptr);
  ASSERT_NE(multiplex, nullptr);
  EXPECT_EQ(shown(multiplex), nullptr);
  multiplex->switchTo(0);
  // Releasing must also cope with having no current layer.
  multiplex->switchToAndReleaseMe(0);
  EXPECT_EQ(shown(multiplex), nullptr);
  testsupport::drainPool();
}

}  // namespace

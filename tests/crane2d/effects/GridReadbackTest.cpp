// Grid frames read back from the GL framebuffer: a red left half and a green
// right half drawn through a grid effect at fixed times.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/actions/CCActionGrid3D.h"
#include "crane2d/actions/CCActionTiledGrid.h"
#include "crane2d/effects/CCGrid.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayerColor.h"
#include "crane2d/support/CCPointExtension.h"
#include "tests/support/crane2d/RenderReadback.h"

namespace {

using namespace crane2d;
using testsupport::Rgb;

const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlack{0, 0, 0};

struct Probe {
  int x, y;
  Rgb expected;
};

class GridReadback : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::ensureGLView());
    CCDirector::sharedDirector()->setProjection(kCCDirectorProjection2D);
    root = CCNode::node();
    root->retain();
    CCLayerColor* left = CCLayerColor::layerWithColorWidthHeight(ccc4(255, 0, 0, 255), 240, 320);
    CCLayerColor* right = CCLayerColor::layerWithColorWidthHeight(ccc4(0, 255, 0, 255), 240, 320);
    right->setPosition(ccp(240, 0));
    root->addChild(left);
    root->addChild(right);
  }
  void TearDown() override {
    root->release();
    testsupport::drainPool();
  }

  // Applies the effect at t and draws the node through its grid.
  void renderAt(CCGridAction* action, float t) {
    action->startWithTarget(root);
    action->update(t);
    ASSERT_TRUE(root->getGrid() && root->getGrid()->isActive());
    testsupport::render(root);
  }

  CCNode* root = nullptr;
};

TEST_F(GridReadback, EffectFramesAtFixedTimes) {
  struct Case {
    std::string name;
    std::function<CCGridAction*()> make;
    float t;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"flip at 0 leaves the picture",
       [] { return CCFlipX3D::actionWithDuration(1); },
       0,
       {{100, 160, kRed}, {380, 160, kGreen}, {235, 10, kRed}, {245, 310, kGreen}}},
      {"flip at 1 mirrors it",
       [] { return CCFlipX3D::actionWithDuration(1); },
       1,
       {{100, 160, kGreen}, {380, 160, kRed}}},
      // Vertical waves at a quarter period move row y right by 20 cos(0.01 y):
      // the edge sits near 260 at the bottom and near 220 at the top.
      {"waves bend the edge",
       [] { return CCWaves::actionWithWaves(1, 20, false, true, ccg(16, 16), 1); },
       0.25f,
       {{252, 20, kRed}, {267, 20, kGreen}, {212, 300, kRed}, {228, 300, kGreen}, {100, 160, kRed}}},
      {"page turn at 0 leaves the picture",
       [] { return CCPageTurn3D::actionWithSize(ccg(16, 12), 1); },
       0,
       {{100, 160, kRed}, {380, 160, kGreen}}},
      {"page turn at 1 is out of sight",
       [] { return CCPageTurn3D::actionWithSize(ccg(16, 12), 1); },
       1,
       {{100, 160, kBlack}, {380, 160, kBlack}, {5, 5, kBlack}, {475, 315, kBlack}}},
      {"split rows at 1 are out of sight",
       [] { return CCSplitRows::actionWithRows(4, 1); },
       1,
       {{100, 160, kBlack}, {380, 40, kBlack}}},
      {"fade-out up at 0 keeps every tile",
       [] { return CCFadeOutUpTiles::actionWithSize(ccg(8, 4), 1); },
       0,
       {{100, 160, kRed}, {380, 10, kGreen}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    renderAt(c.make(), c.t);
    for (const Probe& p : c.probes) {
      EXPECT_TRUE(testsupport::near(testsupport::pixelAt(p.x, p.y), p.expected, 8)) << "at " << p.x << ", " << p.y;
    }
    CCStopGrid::action()->startWithTarget(root);
  }
}

// Half the tiles of a 2 x 1 grid are off at 0.5: one half is black, the
// other keeps its colour; the same seed turns off the same half.
TEST_F(GridReadback, TurnedOffTilesDrawNothing) {
  renderAt(CCTurnOffTiles::actionWithSeed(7, ccg(2, 1), 1), 0.5f);
  const Rgb left = testsupport::pixelAt(100, 160);
  const Rgb right = testsupport::pixelAt(380, 160);
  const bool leftOff = testsupport::near(left, kBlack, 8);
  EXPECT_TRUE(leftOff ? testsupport::near(right, kGreen, 8) : testsupport::near(right, kBlack, 8));
  if (!leftOff) {
    EXPECT_TRUE(testsupport::near(left, kRed, 8));
  }

  CCStopGrid::action()->startWithTarget(root);
  renderAt(CCTurnOffTiles::actionWithSeed(7, ccg(2, 1), 1), 0.5f);
  EXPECT_EQ(testsupport::pixelAt(100, 160), left);
  EXPECT_EQ(testsupport::pixelAt(380, 160), right);

  // Switched off, the node draws directly again.
  CCStopGrid::action()->startWithTarget(root);
  testsupport::render(root);
  EXPECT_TRUE(testsupport::near(testsupport::pixelAt(100, 160), kRed, 8));
  EXPECT_TRUE(testsupport::near(testsupport::pixelAt(380, 160), kGreen, 8));
}

}  // namespace

/*
 * Checks the grids themselves: the sizes and index order of the mesh tables, steps and texture
 * coordinates, the refused sizes, and how a grid is reused or switched off by actions. Points are
 * numbered column by column from the bottom, so point (x, y) of a mesh has index x * (rows + 1) +
 * y, while a tiled grid gives each tile four vertices of its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/actions/CCActionGrid3D.h"
#include "crane2d/effects/CCGrid.h"
#include "crane2d/textures/CCTexture2D.h"
#include "tests/crane2d/effects/EffectTestSupport.h"

namespace {

using namespace crane2d;
using testsupport::EffectFixture;

class Grid : public EffectFixture {};

TEST_F(Grid, MeshTablesHaveTheirCountsAndIndexOrder) {
  CCGrid3D* one = CCGrid3D::gridWithSize(ccg(1, 1));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->vertexCount(), 4u);
  // Corners are 0 bottom left, 1 top left, 2 bottom right and 3 top right, which makes two
  // triangles sharing the diagonal from 2 to 1.
  EXPECT_EQ(one->indices(), (std::vector<GLushort>{0, 2, 1, 2, 3, 1}));

  CCGrid3D* mesh = CCGrid3D::gridWithSize(ccg(15, 10));
  ASSERT_NE(mesh, nullptr);
  // 16 * 11 points, and 15 * 10 cells with 6 indices each.
  EXPECT_EQ(mesh->vertexCount(), 176u);
  EXPECT_EQ(mesh->indices().size(), 900u);
  // Cell (1, 0) sits at index position 6 * (0 * 15 + 1).
  EXPECT_EQ(mesh->indices()[6], 11);
  // A column holds 11 points, so the cell's lower corners (1, 0) and (2, 0) are 11 and 22.
  EXPECT_EQ(mesh->indices()[7], 22);

  CCTiledGrid3D* tiles = CCTiledGrid3D::gridWithSize(ccg(15, 10));
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->tileCount() * 4, 600u);
  EXPECT_EQ(tiles->indices().size(), 900u);
  // The second tile starts at vertex 4 because tiles share no corners, which lets them move apart.
  EXPECT_EQ(std::vector<GLushort>(tiles->indices().begin() + 6, tiles->indices().begin() + 12),
            (std::vector<GLushort>{4, 5, 6, 5, 6, 7}));
}

TEST_F(Grid, TextureFollowsTheWindowInPixels) {
  CCGrid3D* grid = CCGrid3D::gridWithSize(ccg(4, 4));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->getTexture()->getPixelsWide(), 512u);
  EXPECT_EQ(grid->getTexture()->getPixelsHigh(), 512u);
  // 480 / 4 and 320 / 4: the step divides the content, not the 512 x 512 texture around it.
  EXPECT_FLOAT_EQ(grid->getStep().x, 120);
  EXPECT_FLOAT_EQ(grid->getStep().y, 80);
  EXPECT_FALSE(grid->isActive());
  EXPECT_EQ(grid->getReuseGrid(), 0);
}

TEST_F(Grid, StepOfARetinaPortraitTexture) {
  // A 320 x 480 window at scale 2: 1024 x 1024 with content 640 x 960.
  auto* texture = new CCTexture2D();
  ASSERT_TRUE(texture->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, 1024, 1024,
                                    CCSize(640, 960)));
  CCGrid3D* grid = CCGrid3D::gridWithSize(ccg(16, 12), texture, false);
  texture->release();
  ASSERT_NE(grid, nullptr);
  // 640 / 16 and 960 / 12, so the step is in pixels of the texture's content.
  EXPECT_FLOAT_EQ(grid->getStep().x, 40);
  EXPECT_FLOAT_EQ(grid->getStep().y, 80);
  // Top-right corner of the mesh: (640 / 1024, 960 / 1024).
  const auto& tex = grid->texCoordinates();
  // The last of 17 * 13 points is index 220, the top-right corner. Each point takes two floats,
  // hence the doubled index.
  const std::size_t last = (16 + 1) * (12 + 1) - 1;
  EXPECT_FLOAT_EQ(tex[2 * last], 0.625f);
  EXPECT_FLOAT_EQ(tex[2 * last + 1], 0.9375f);
}

TEST_F(Grid, SizesWithoutA16BitMeshAreRefused) {
  // 256 x 256 cells need 257 * 257 = 66049 points, more than 16-bit indices can address. The size
  // with 1 << 30 is there because its product with 4 no longer fits in 32 bits.
  const ccGridSize refused[] = {ccg(0, 1), ccg(1, 0), ccg(-3, 4), ccg(256, 256), ccg(1 << 30, 4)};
  for (const ccGridSize& size : refused) {
    EXPECT_EQ(CCGrid3D::gridWithSize(size), nullptr) << size.x << " x " << size.y;
    EXPECT_EQ(CCTiledGrid3D::gridWithSize(size), nullptr) << size.x << " x " << size.y;
  }
  EXPECT_NE(CCGrid3D::gridWithSize(ccg(255, 255)), nullptr);  // 65536 points
  EXPECT_NE(CCTiledGrid3D::gridWithSize(ccg(128, 128)), nullptr);
  // Four vertices per tile make 128 * 128 exactly 65536, and one more row makes 66048.
  EXPECT_EQ(CCTiledGrid3D::gridWithSize(ccg(128, 129)), nullptr);
}

TEST_F(Grid, OutOfRangePointsAreIgnored) {
  CCGrid3D* grid = CCGrid3D::gridWithSize(ccg(2, 2));
  // A 2 x 2 mesh has points 0 to 2 along each axis, but tiles 0 and 1, so 3 is the first bad point
  // and 2 the first bad tile.
  grid->setVertex(ccg(3, 0), ccVertex3F{1, 2, 3});
  grid->setVertex(ccg(-1, 0), ccVertex3F{1, 2, 3});
  EXPECT_EQ(grid->originalVertex(ccg(9, 9)).x, 0);
  CCTiledGrid3D* tiles = CCTiledGrid3D::gridWithSize(ccg(2, 2));
  tiles->setTile(ccg(2, 0), ccQuad3{});
  EXPECT_TRUE(isZeroQuad(tiles->originalTile(ccg(0, 2))));
}

TEST_F(Grid, ReuseCopiesTheMeshWhileCountsLast) {
  CCGrid3D* grid = CCGrid3D::gridWithSize(ccg(1, 1));
  grid->setVertex(ccg(1, 1), ccVertex3F{5, 6, 7});
  grid->reuse();
  EXPECT_NE(grid->originalVertex(ccg(1, 1)).z, 7) << "a count of 0 keeps the original mesh";

  // Each reuse() turns the current mesh into the original one and uses up one count, so two calls
  // bring 2 down to 0.
  grid->setReuseGrid(2);
  grid->reuse();
  EXPECT_EQ(grid->originalVertex(ccg(1, 1)).z, 7);
  grid->setVertex(ccg(1, 1), ccVertex3F{5, 6, 9});
  grid->reuse();
  EXPECT_EQ(grid->originalVertex(ccg(1, 1)).z, 9);
  EXPECT_EQ(grid->getReuseGrid(), 0);
}

TEST_F(Grid, ReusedGridCarriesTheNextEffectOnItsMesh) {
  startAndUpdate(CCWaves3D::actionWithWaves(1, 20, ccg(4, 4), 1), 0.3);
  CCGridBase* first = node->getGrid();
  CCReuseGrid::actionWithTimes(1)->startWithTarget(node);
  EXPECT_EQ(first->getReuseGrid(), 1);
  const float z = grid3D()->vertex(ccg(2, 2)).z;

  // An amplitude of 0 adds no wave, so the depth read below can only come from the first effect's
  // mesh.
  CCWaves3D* second = CCWaves3D::actionWithWaves(1, 0, ccg(4, 4), 1);
  startAndUpdate(second, 0);
  EXPECT_EQ(node->getGrid(), first) << "the grid is kept";
  EXPECT_FLOAT_EQ(grid3D()->vertex(ccg(2, 2)).z, z) << "starts from the first one's mesh";

  // Another size neither replaces the grid nor writes beyond it.
  first->setReuseGrid(1);
  // The action addresses 41 x 31 points while the kept grid has 5 x 5.
  startAndUpdate(CCWaves3D::actionWithWaves(1, 10, ccg(40, 30), 1), 0.5);
  EXPECT_EQ(node->getGrid(), first);
}

TEST_F(Grid, StopGridSwitchesTheGridOff) {
  CCStopGrid::action()->startWithTarget(node);  // no grid: nothing
  startAndUpdate(CCWaves3D::actionWithWaves(1, 20, ccg(2, 2), 1), 0);
  ASSERT_TRUE(node->getGrid()->isActive());
  CCStopGrid::action()->startWithTarget(node);
  // Stopping leaves the grid on the node, merely inactive.
  EXPECT_FALSE(node->getGrid()->isActive());
  // A plain grid action clears the node's grid.
  CCGridAction::actionWithSize(ccg(2, 2), 1)->startWithTarget(node);
  EXPECT_EQ(node->getGrid(), nullptr);
}

}  // namespace

// The sample's tile map end to end: the map scrolls under its parallax node,
// a tap changes a tile and counts a point, and the best score is kept in user
// defaults: the game runs twice (the first run in a child process, ended by
// the director as on the device) and the second run sees it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "crane2d/CCDirector.h"
#include "hostkit/foundation/Terminate.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/Frame.h"
#include "hostkit/ui/input/InputDriver.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

using testsupport::LaunchFixture;

namespace {

constexpr char kSample[] = SHELL_SOURCE_DIR "/samples/hello";

// The map's lower left corner now, in points from the lower left of the window.
testsupport::tour::Spot mapCorner(LaunchFixture& app) {
  return {app.number("meadowMap:getParent():getPositionX() + meadowMap:getPositionX()"),
          app.number("meadowMap:getParent():getPositionY() + meadowMap:getPositionY()")};
}

// Taps the middle of a cell of the map (16 points square; rows counted from the top of its four).
void tapCell(LaunchFixture& app, int column, int row) {
  const testsupport::tour::Spot corner = mapCorner(app);
  testsupport::tour::tap({corner.x + 16 * column + 8, corner.y + 16 * (3 - row) + 8});
}

// The first run: three taps, then the director ends the process.
[[noreturn]] void firstRun(const std::filesystem::path& writable) {
  LaunchFixture app("iphone-retina", kSample);
  app.writable() = writable;
  app.launch();
  app.stepFrames(1);
  testsupport::tour::open(app, testsupport::tour::Stop::TileMap);
  if (app.number("bestScore") != 0) std::exit(3);
  for (int i = 0; i < 3; ++i) {
    tapCell(app, 5, 2);
    app.stepFrames(1);
  }
  if (app.number("score") != 3) std::exit(4);
  // The process really ends here, as on the device: no recording hook.
  hostkit::setTerminateHook(nullptr);
  crane2d::CCDirector::sharedDirector()->end();
  std::exit(5);
}

TEST(TileMapSampleDeathTest, TheBestScoreIsKeptBetweenRunsAndTapsChangeTiles) {
  const std::filesystem::path writable =
      std::filesystem::temp_directory_path() / ("tilemap-sample-" + std::to_string(getpid()));
  std::filesystem::remove_all(writable);
  std::filesystem::create_directories(writable);
  EXPECT_EXIT(firstRun(writable), ::testing::ExitedWithCode(0), "");
  ASSERT_TRUE(std::filesystem::exists(writable / "UserDefault.xml"));

  LaunchFixture app("iphone-retina", kSample);
  app.writable() = writable;
  app.launch();
  app.stepFrames(1);
  testsupport::tour::open(app, testsupport::tour::Stop::TileMap);
  EXPECT_EQ(app.number("bestScore"), 3);
  EXPECT_EQ(app.number("score"), 0);
  EXPECT_EQ(app.number("meadowMap:layerNamed('ground'):tileGIDAt(CCPoint(8, 0))"), 3) << "the pond";

  // The map scrolls with its parallax node; the backdrop at half the speed.
  const double mapX = app.number("meadowMap:getParent():getPositionX() + meadowMap:getPositionX()");
  app.stepFrames(30);
  const double movedX = app.number("meadowMap:getParent():getPositionX() + meadowMap:getPositionX()");
  EXPECT_NE(mapX, movedX);

  // A tap beside the map plants nothing and counts nothing.
  const std::string scoreShown = "require('bootstrap.TileMap').scoreLabel:getString()";
  EXPECT_EQ(app.text(scoreShown), "Score 0    Best 3");
  const testsupport::tour::Spot corner = mapCorner(app);
  testsupport::tour::tap({corner.x + 8, corner.y - 30});
  app.stepFrames(1);
  EXPECT_EQ(app.number("score"), 0);

  // The top-left path cell (0, 2) of the map shows earth; a tap on it plants
  // a flower there, drawn in the next frame, and a tap on the grass at (3, 1)
  // plants one there.
  const auto topLayer = "meadowMap:layerNamed('top')";
  EXPECT_EQ(app.number(std::string(topLayer) + ":tileGIDAt(CCPoint(0, 2))"), 0);
  tapCell(app, 0, 2);
  app.stepFrames(1);
  EXPECT_EQ(app.number(std::string(topLayer) + ":tileGIDAt(CCPoint(0, 2))"), 4);
  EXPECT_EQ(app.number("score"), 1);
  EXPECT_EQ(app.number("bestScore"), 3) << "one point does not beat three";
  EXPECT_EQ(app.text(scoreShown), "Score 1    Best 3");

  // The flower's centre, in points from the lower left of the window.
  const double x = mapCorner(app).x + 8;
  const double y = mapCorner(app).y + 8 + 16;
  const hostkit::Frame frame = hostkit::CaptureSink::shared().lastFrame();
  const auto pixel = frame.pixel(static_cast<int>(x * 2), frame.height - 1 - static_cast<int>(y * 2));
  EXPECT_GT(pixel[0], 200) << "yellow flower";
  EXPECT_GT(pixel[1], 180);
  EXPECT_LT(pixel[2], 100);

  EXPECT_EQ(app.number(std::string(topLayer) + ":tileGIDAt(CCPoint(3, 1))"), 0);
  tapCell(app, 3, 1);
  app.stepFrames(1);
  EXPECT_EQ(app.number(std::string(topLayer) + ":tileGIDAt(CCPoint(3, 1))"), 4) << "planted where tapped";
  EXPECT_EQ(app.number(std::string(topLayer) + ":tileGIDAt(CCPoint(1, 2))"), 0);
  EXPECT_EQ(app.text(scoreShown), "Score 2    Best 3");
  std::filesystem::remove_all(writable);
}

}  // namespace

// The sample's menu column end to end: taps through the touch driver reach
// the label item, the picture button and the toggle; the progress bar runs;
// the snapshot lands in the writable folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CraneSound/SimpleAudioEngine.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

using testsupport::LaunchFixture;

namespace {

// The steps build on one another: each toggle tap starts from the state the last one left, so
// adding or dropping a tap shifts every later expectation.
TEST(HelloMenus, ItemsAnswerTapsAndTheSnapshotIsSaved) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(1);
  testsupport::tour::open(app, testsupport::tour::Stop::MovieClipsAndWidgets);
  app.stepFrames(61);

  // Lua source spliced into each query. `require` hands back the cached module table, while its
  // fields are read afresh each time, so the same text still works after the scene has been left
  // and reopened.
  const char* const menus = "require('bootstrap.Menus')";
  EXPECT_EQ(app.text(std::string("tostring(") + menus + ".snapshotSaved)"), "true");
  const std::filesystem::path snapshot = app.writable() / "snapshot.png";
  ASSERT_TRUE(std::filesystem::exists(snapshot));
  std::ifstream in(snapshot, std::ios::binary);
  char magic[4] = {};
  in.read(magic, 4);
  // A PNG begins with a non-letter byte and then the letters "PNG", hence the offset of 1. The
  // buffer starts zeroed, so an empty file fails here.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");

  const double percentage = app.number(std::string(menus) + ".bar:getPercentage()");
  // Both bounds are strict, so the number of frames stepped above must leave the bar part way.
  EXPECT_GT(percentage, 0);
  EXPECT_LT(percentage, 100);

  testsupport::tour::tap({220, 380});
  testsupport::tour::tap({220, 340});
  testsupport::tour::tap({220, 300});
  testsupport::tour::tap({220, 300});
  app.stepFrames(1);
  // Lua counts from 1: entries 1 and 2 are the label and the button, 3 and 4 the two toggle taps.
  // The number inside each text names the item, not the tap.
  EXPECT_EQ(app.number(std::string("#") + menus + ".taps"), 4);
  EXPECT_EQ(app.text(std::string(menus) + ".taps[1]"), "label 1");
  EXPECT_EQ(app.text(std::string(menus) + ".taps[2]"), "button 2");
  EXPECT_EQ(app.text(std::string(menus) + ".taps[4]"), "toggle 3");
  EXPECT_EQ(app.number(std::string(menus) + ".toggle:getSelectedIndex()"), 0) << "two taps went round";

  // "Sound off" silences the whole game until "Sound on"; the sound stop says so.
  CraneSound::SimpleAudioEngine* engine = CraneSound::SimpleAudioEngine::sharedEngine();
  EXPECT_EQ(engine->getEffectsVolume(), 1);
  // The third toggle tap takes the index from 0 to 1, the silent state.
  testsupport::tour::tap({220, 300});
  app.stepFrames(1);
  EXPECT_EQ(engine->getEffectsVolume(), 0);
  EXPECT_EQ(engine->getBackgroundMusicVolume(), 0);
  testsupport::tour::tap(testsupport::tour::kBack);
  app.stepFrames(1);
  testsupport::tour::open(app, testsupport::tour::Stop::Sound);
  EXPECT_EQ(app.text("require('bootstrap.Sound').music:getString()"),
            "Sound is off (the toggle in Movie clips and widgets)");
  testsupport::tour::tap(testsupport::tour::kBack);
  app.stepFrames(1);
  testsupport::tour::open(app, testsupport::tour::Stop::MovieClipsAndWidgets);
  EXPECT_EQ(app.number(std::string(menus) + ".toggle:getSelectedIndex()"), 1) << "the toggle shows the sound off";
  // This tap restores the volume only because the reopened toggle starts at index 1.
  testsupport::tour::tap({220, 300});
  app.stepFrames(1);
  EXPECT_EQ(engine->getEffectsVolume(), 1);
  EXPECT_EQ(engine->getBackgroundMusicVolume(), 1);
}

}  // namespace

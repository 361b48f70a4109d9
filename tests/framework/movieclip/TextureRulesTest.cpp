/*
 * Checks how texture frames are mapped to their sheets and which pixel format a texture gets at
 * each quality setting. Index files are read by two routes, engine dictionaries and DS_Dictionary,
 * which visit keys in different orders and so can settle a duplicate frame name differently. The
 * format rules come from a JSON file that also sets the director's content scale. The last test
 * switches quality on the shared rule object and watches cached textures being reloaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/textures/CCTextureCache.h"
#include "framework/movieclip/texture/DS_Dictionary.h"
#include "framework/movieclip/texture/VLTextureInfoLib.h"
#include "framework/movieclip/texture/VLTexturePixelFormatRule.h"
#include "tests/support/crane2d/SharedGLView.h"
#include "tests/support/framework/AnimFolder.h"
#include "tests/support/hostkit/ScratchFolder.h"

using namespace crane2d;
using namespace vortlane;

namespace {

class TextureRules : public AnimFolder {
 protected:
  // The shared rule object and the director outlive a test, so quality and scale go back to the
  // values the other tests expect.
  void TearDown() override {
    VLTexturePixelFormatRule::instance()->setTextureQualitySetting("high");
    CCDirector::sharedDirector()->setContentScaleFactor(1);
  }
};

// The starting text shows whether the lookup wrote an answer: for an unknown frame the output is
// left as it was.
std::string listOf(VLTextureInfoLib& index, const char* frame) {
  std::string list = "untouched";
  index.getTextureListNameByFrameName(frame, list);
  return list;
}

TEST_F(TextureRules, IndexReadersKeepTheirOrders) {
  VLTextureInfoLib engine;
  EXPECT_TRUE(engine.acceptOneFileDict(std::string("textures.plist")));
  // Keys in byte order: "noframes", "other", "sheet"; the last visited wins.
  ASSERT_EQ(engine.plistNameVec.size(), 3u);
  EXPECT_EQ(*engine.plistNameVec[0], "noframes.plist");
  EXPECT_EQ(listOf(engine, "both.png"), "sheet.plist");
  EXPECT_EQ(listOf(engine, "red.png"), "sheet.plist");
  EXPECT_EQ(listOf(engine, "absent.png"), "untouched");
  EXPECT_FALSE(engine.haveFrame("absent.png"));

  VLTextureInfoLib document;
  EXPECT_TRUE(document.acceptOneFileDsDict("textures_ds.plist"));
  // Document order: "zeta" then "alpha"; the scalar entry is skipped.
  ASSERT_EQ(document.plistNameVec.size(), 2u);
  EXPECT_EQ(*document.plistNameVec[0], "zeta.plist");
  EXPECT_EQ(listOf(document, "both.png"), "alpha.plist");
  VLTextureInfoLib byEngine;
  byEngine.acceptOneFileDict(std::string("textures_ds.plist"));
  // The same file read by the engine route gives the other answer: alpha comes before zeta in byte
  // order, so zeta is visited last and wins both.png.
  EXPECT_EQ(listOf(byEngine, "both.png"), "zeta.plist");
  // A file that is not there also answers true, so the result does not tell whether anything was
  // loaded.
  EXPECT_TRUE(document.acceptOneFileDsDict("absent.plist"));
  document.clearInfo();
  EXPECT_TRUE(document.plistNameVec.empty());
  EXPECT_FALSE(document.haveFrame("a.png"));
}

// The name list holds pointers, so the setters must copy what they point to. Clearing the source
// before reading the copy would otherwise leave the copy with dead entries.
TEST_F(TextureRules, WrittenContainersAreCopies) {
  VLTextureInfoLib source;
  source.acceptOneFileDict(std::string("textures.plist"));
  VLTextureInfoLib copy;
  copy.setPlistNameVec(source.plistNameVec);
  copy.setFrameNameToTextureListNameDict(source.frameNameToTextureListNameDict);
  source.clearInfo();
  ASSERT_EQ(copy.plistNameVec.size(), 3u);
  EXPECT_EQ(*copy.plistNameVec[2], "sheet.plist");
  EXPECT_EQ(listOf(copy, "green.png"), "sheet.plist");
}

TEST_F(TextureRules, DsDictionaryWalksNestedDictionaries) {
  DS_Dictionary empty;
  EXPECT_EQ(empty.getNumKeys(), 0);
  // An index past the last key gives an empty string, on an empty dictionary as well as at index 3
  // of three keys below.
  EXPECT_EQ(empty.getKey(0), "");
  DS_Dictionary d;
  ASSERT_TRUE(d.loadRootSubDictFromFile(testsupport::fixturePath("anim/textures_ds.plist").c_str()));
  EXPECT_EQ(d.getNumKeys(), 3);
  EXPECT_EQ(d.getKey(1), "alpha");
  EXPECT_EQ(d.getKey(3), "");
  // Stepping out at the root changes nothing, so an extra call does not lose the position.
  d.stepOutOfSubDict();
  EXPECT_EQ(d.getNumKeys(), 3);
  // A failed step leaves the position where it was, which is why the next step can still start
  // from the root.
  EXPECT_FALSE(d.stepIntoSubDictWithKey("scalar"));
  ASSERT_TRUE(d.stepIntoSubDictWithKey("alpha"));
  EXPECT_EQ(d.getStringArrayForKey("frames"), (std::vector<std::string>{"both.png", "a.png"}));
  EXPECT_TRUE(d.getStringArrayForKey("none").empty());
  d.stepOutOfSubDict();
  EXPECT_EQ(d.getKey(0), "zeta");
  DS_Dictionary bad;
  EXPECT_FALSE(bad.loadRootSubDictFromFile(testsupport::fixturePath("anim/broken.json").c_str()));
}

// At high quality the listed rule is not applied, so sheet.png stays RGBA8888. At normal and low a
// listed texture follows its rule, matched by file name with the folders left out. Unlisted ones
// get RGBA8888 at normal and RGBA4444 at low.
TEST_F(TextureRules, FormatsFollowTheQuality) {
  VLTexturePixelFormatRule rules;
  rules.acceptOneFileJSON("rules.json");
  EXPECT_FALSE(rules.getIsUseHDResource());
  EXPECT_EQ(CCDirector::sharedDirector()->getContentScaleFactor(), 1);
  EXPECT_EQ(rules.ruleFor("bad"), kCCTexture2DPixelFormat_Automatic);  // unknown name skipped
  const struct {
    const char* quality;
    const char* texture;
    CCTexture2DPixelFormat format;
  } cases[] = {
      {"high", "sheet.png", kCCTexture2DPixelFormat_RGBA8888},
      {"high", "unlisted.png", kCCTexture2DPixelFormat_RGBA8888},
      {"normal", "sheet.png", kCCTexture2DPixelFormat_RGB565},
      {"normal", "dir/sub/sheet.png", kCCTexture2DPixelFormat_RGB565},
      {"normal", "unlisted.png", kCCTexture2DPixelFormat_RGBA8888},
      {"low", "other.png", kCCTexture2DPixelFormat_RGBA4444},
      {"low", "unlisted.png", kCCTexture2DPixelFormat_RGBA4444},
      {"odd", "unlisted.png", kCCTexture2DPixelFormat_RGBA4444},
  };
  for (const auto& c : cases) {
    rules.setTextureQualitySetting(c.quality);
    // Reset for each case, so an answer left over from the one before cannot pass the check.
    CCTexture2DPixelFormat format = kCCTexture2DPixelFormat_Automatic;
    EXPECT_TRUE(rules.getTexturePixelFormatRuleByTextureName(c.texture, &format));
    EXPECT_EQ(format, c.format) << c.quality << " " << c.texture;
  }
  EXPECT_TRUE(rules.getTexturePixelFormatRuleByTextureName("sheet.png", nullptr));
}

// The flag and the scale are separate: after a parse error the flag still has its starting value
// of true, yet the scale remains 1 because it is set only when reading succeeds.
TEST_F(TextureRules, TheHdFlagSetsTheContentScale) {
  testsupport::ScratchFolder folder;
  useFolder(folder.path());
  const struct {
    const char* text;
    bool hd;
    float scale;
  } cases[] = {
      {R"({"r": [], "hd": "1"})", true, 2},
      {R"({"r": [], "hd": "0"})", false, 1},
      {R"({"r": [], "hd": 1})", true, 2},  // a number keeps the flag (true when made)
      {R"({"r": [)", true, 1},             // a parse error changes nothing
  };
  for (const auto& c : cases) {
    VLTexturePixelFormatRule rules;
    // The scale belongs to the director and not to the rules, so a 2 from the previous case would
    // otherwise carry over.
    CCDirector::sharedDirector()->setContentScaleFactor(1);
    folder.write("rules.json", c.text);
    // Keeps parser messages out of the test output. The capture has to be ended before the next
    // case starts another.
    testing::internal::CaptureStdout();
    rules.acceptOneFileJSON("rules.json");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(rules.getIsUseHDResource(), c.hd) << c.text;
    EXPECT_EQ(CCDirector::sharedDirector()->getContentScaleFactor(), c.scale) << c.text;
  }
}

TEST_F(TextureRules, QualitySwitchReloadsFileTexturesThatChangeFormat) {
  // Textures are uploaded when they are added to the cache, so the view has to exist first.
  ASSERT_TRUE(testsupport::ensureGLView());
  VLTexturePixelFormatRule* rules = VLTexturePixelFormatRule::instance();
  rules->acceptOneFileJSON("rules.json");
  CCTexture2D* listed =
      CCTextureCache::sharedTextureCache()->addImage(testsupport::fixturePath("anim/sheet.png").c_str());
  CCTexture2D* unlisted = CCTextureCache::sharedTextureCache()->addImage(
      testsupport::fixturePath("anim/static/WhenCannotFindShowThis.png").c_str());
  ASSERT_NE(listed, nullptr);
  ASSERT_NE(unlisted, nullptr);
  // The cache knows the texture by its full path and the rules by its short name; this call ties
  // the two together.
  rules->setTextureRealPath(testsupport::fixturePath("anim/sheet.png").c_str(), "sheet.png");
  rules->setTextureQualitySetting("low");
  // The reload happens inside the same texture objects, so the pointers taken above stay good
  // while their format changes.
  EXPECT_EQ(listed->getPixelFormat(), kCCTexture2DPixelFormat_RGB565);
  EXPECT_EQ(unlisted->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
  rules->setTextureQualitySetting("normal");
  EXPECT_EQ(unlisted->getPixelFormat(), kCCTexture2DPixelFormat_RGBA8888);
  rules->setTextureQualitySetting("high");
  EXPECT_EQ(listed->getPixelFormat(), kCCTexture2DPixelFormat_RGBA8888);
  EXPECT_EQ(rules->getTextureQualitySetting(), "high");
  // The cache is shared, so the two textures are removed to keep later tests from getting them
  // already loaded.
  CCTextureCache::sharedTextureCache()->removeTexture(listed);
  CCTextureCache::sharedTextureCache()->removeTexture(unlisted);
}

}  // namespace

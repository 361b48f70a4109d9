/*
 * Loads sprite sheets into the shared frame cache and checks the frames it creates, finds and
 * removes. The same checks run on XML and binary property lists, which must give equal results.
 * Frames, textures and sprites are reference counted, and purging goes by those counts, so tests
 * drain the autorelease pool before it to drop leftover references. Removal can go by frame name,
 * sheet, texture or lack of use, each with its own tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "crane2d/CCDirector.h"
#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "crane2d/sprite_nodes/CCSpriteFrameCache.h"
#include "crane2d/textures/CCTextureCache.h"
#include "tests/crane2d/sprites/SpriteTestSupport.h"

namespace {

using namespace crane2d;
using testsupport::SpriteTest;

// Maps one asset name and type to the sheet fixture and returns other names unchanged, so ordinary
// paths still resolve while the hook is installed.
std::string assetHook(const std::string& name, const std::string& type) {
  if (name == "sprites/sheet" && type == "asset") return testsupport::fixture("sheet.png");
  return name;
}

// The values one frame must have after its sheet is loaded. Rectangle, offset and original size
// are in pixels.
struct FrameCase {
  const char* sheet;
  const char* name;
  CCRect rect;
  bool rotated;
  CCPoint offset;
  CCSize original;
  float scale;
};

// The f_alias and f_other rows repeat the values of f.png because they are further names for that
// frame. The format2 rows differ from the others in their frame scale of 2.
const FrameCase kFrames[] = {
    {"format0", "a.png", {0, 0, 32, 32}, false, {1.5f, -2}, {40, 34}, 1},
    {"format1", "b.png", {32, 0, 32, 32}, false, {0, 0}, {32, 32}, 1},
    {"format2", "c.png", {0, 0, 20, 10}, true, {2, 3}, {24, 12}, 2},
    {"format2", "c2.png", {32, 32, 8, 8}, false, {0, 0}, {8, 8}, 2},
    {"format2_ext0", "d.png", {0, 0, 8, 8}, false, {0, 0}, {8, 8}, 1},
    {"format2_noext", "e.png", {0, 0, 8, 8}, false, {0, 0}, {8, 8}, 1},
    {"format3", "f.png", {4, 6, 10, 12}, false, {1, -1}, {14, 16}, 1},
    {"format3", "f_alias", {4, 6, 10, 12}, false, {1, -1}, {14, 16}, 1},
    {"format3", "f_other", {4, 6, 10, 12}, false, {1, -1}, {14, 16}, 1},
    {"format3", "g.png", {40, 40, 6, 6}, true, {0, 0}, {6, 6}, 1},
    {"asset", "h.png", {0, 0, 4, 4}, false, {0, 0}, {4, 4}, 1},
    {"bare", "k.png", {32, 32, 32, 32}, false, {0, 0}, {32, 32}, 1},
};

// Each sheet as an XML and as a binary property list.
class SheetFormats : public testsupport::SpriteTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    CCFileUtils::setCustomAssetFilePathConvertFunc(assetHook);
  }
  // The hook is global state, so it is removed again to keep it out of later tests.
  void TearDown() override {
    CCFileUtils::setCustomAssetFilePathConvertFunc(nullptr);
    SpriteTest::TearDown();
  }
  // The test parameter is the file extension, so one base name stands for both kinds of list.
  std::string sheet(const std::string& name) { return testsupport::fixture(name + GetParam()); }
  void load(const std::string& name) { cache()->addSpriteFramesWithFile(sheet(name).c_str()); }
  static CCSpriteFrameCache* cache() { return CCSpriteFrameCache::sharedSpriteFrameCache(); }
};

TEST_P(SheetFormats, FramesAsTheSheetsDescribeThem) {
  // All sheets are loaded before the first check, so their frames have to coexist in the one
  // cache. Both format0 and format1 name a.png, and the table expects the values of format0, which
  // is loaded first.
  for (const char* name : {"format0", "format1", "format2", "format2_ext0", "format2_noext", "format3", "asset",
                           "missing_texture", "format5", "bare"})
    load(name);
  for (const FrameCase& c : kFrames) {
    SCOPED_TRACE(std::string(c.sheet) + " " + c.name);
    CCSpriteFrame* frame = cache()->spriteFrameByName(c.name);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(CCRect::CCRectEqualToRect(frame->getRectInPixels(), c.rect));
    EXPECT_EQ(frame->isRotated(), c.rotated);
    EXPECT_FLOAT_EQ(frame->getOffsetInPixels().x, c.offset.x);
    EXPECT_FLOAT_EQ(frame->getOffsetInPixels().y, c.offset.y);
    EXPECT_FLOAT_EQ(frame->getOriginalSizeInPixels().width, c.original.width);
    EXPECT_FLOAT_EQ(frame->getOriginalSizeInPixels().height, c.original.height);
    EXPECT_FLOAT_EQ(frame->getFrameScale(), c.scale);
    const char* texture = std::string(c.sheet) == "bare" ? "bare.png" : "sheet.png";
    // Compares pointers, not contents: the frame must use the very texture object that the texture
    // cache returns for that path.
    EXPECT_EQ(frame->getTexture(), CCTextureCache::sharedTextureCache()->addImage(testsupport::fixture(texture).c_str()));
  }
  // A missing texture or an unknown format adds nothing; aliases name one frame.
  EXPECT_EQ(cache()->spriteFrameByName("i.png"), nullptr);
  EXPECT_EQ(cache()->spriteFrameByName("j.png"), nullptr);
  EXPECT_EQ(cache()->spriteFrameByName("f_alias"), cache()->spriteFrameByName("f.png"));
  EXPECT_EQ(cache()->spriteFrameByName(nullptr), nullptr);
}

TEST_P(SheetFormats, Removals) {
  for (const char* name : {"format0", "format1", "format3", "format2"}) load(name);
  // Removing by an alias removes the frame it stands for, so the frame's own name and its other
  // alias find nothing afterwards.
  cache()->removeSpriteFrameByName("f_alias");
  EXPECT_EQ(cache()->spriteFrameByName("f_alias"), nullptr);
  EXPECT_EQ(cache()->spriteFrameByName("f.png"), nullptr);
  EXPECT_EQ(cache()->spriteFrameByName("f_other"), nullptr);  // its frame is gone
  EXPECT_NE(cache()->spriteFrameByName("g.png"), nullptr);
  // A null name is ignored.
  cache()->removeSpriteFrameByName(nullptr);

  // Removal goes by the names listed in the sheet, not by which sheet supplied the frame, so a.png
  // goes as well although format0 was loaded first.
  cache()->removeSpriteFramesFromFile(sheet("format1").c_str());  // names a.png too
  EXPECT_EQ(cache()->spriteFrameByName("a.png"), nullptr);
  EXPECT_EQ(cache()->spriteFrameByName("b.png"), nullptr);

  CCSpriteFrame* held = cache()->spriteFrameByName("c.png");
  // This extra reference marks c.png as in use, while c2.png is left with the cache as its one
  // holder and gets purged.
  held->retain();
  // Without the drain, the pool's references would make every new frame look used and c2.png would
  // survive.
  testsupport::drainPool();  // new frames are autoreleased until then
  cache()->removeUnusedSpriteFrames();
  EXPECT_EQ(cache()->spriteFrameByName("c.png"), held);
  EXPECT_EQ(cache()->spriteFrameByName("c2.png"), nullptr);
  held->release();

  // The frame c.png was drawn from this texture, so removing by texture takes it.
  cache()->removeSpriteFramesFromTexture(testsupport::sheetTexture());
  EXPECT_EQ(cache()->spriteFrameByName("c.png"), nullptr);
  load("format3");
  // Clears aliases as well as frames, as the two lookups below show.
  cache()->removeSpriteFrames();
  EXPECT_EQ(cache()->spriteFrameByName("g.png"), nullptr);
  EXPECT_EQ(cache()->spriteFrameByName("f_other"), nullptr);
}

TEST_P(SheetFormats, SpritesFromNamedFrames) {
  load("format2");
  CCSprite* sprite = CCSprite::spriteWithSpriteFrameName("c.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_FLOAT_EQ(sprite->getContentSizeInPixels().width, 12);  // 24 at frame scale 2
  // The rotation flag passes from the frame to the sprite.
  EXPECT_TRUE(sprite->isTextureRectRotated());
}

// Skips the leading dot of the extension, which is not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Lists, SheetFormats, ::testing::Values(".plist", ".bplist"),
                         [](const auto& info) { return std::string(info.param + 1); });

TEST_F(SpriteTest, SheetWithAGivenTexture) {
  CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
  CCTexture2D* texture = testsupport::plainTexture(8, 8, {1, 2, 3, 255});
  // The given texture object is used in place of the one the sheet names.
  cache->addSpriteFramesWithFile(testsupport::fixture("format1.plist").c_str(), texture);
  EXPECT_EQ(cache->spriteFrameByName("b.png")->getTexture(), texture);
  // A texture name passed by the caller also overrides the sheet's own. As it cannot be loaded, no
  // frames are added, although this sheet loads well without it.
  cache->addSpriteFramesWithFile(testsupport::fixture("format2.plist").c_str(), "nothere.png");
  EXPECT_EQ(cache->spriteFrameByName("c.png"), nullptr);
}

// The per-texture purge, one texture with two frames per case.
struct PurgeCase {
  const char* name;
  int heldFrames;     // frames somebody else still holds
  int otherHolders;   // further references to the texture (the texture cache, say)
  bool spriteShows;   // a sprite made from one of the frames
  bool removed;
};

// The rows fit one rule: frames go if the texture has at most one reference beyond those of its
// unused frames. Two unused frames and one holder make 3, which is within 2 + 1; a second holder
// or a sprite makes it too many. If both frames are held, none is unused, and their two references
// already exceed the limit of 1.
const PurgeCase kPurges[] = {
    {"onlyUnusedFrames", 0, 0, false, true},
    {"unusedFramesAndTheCache", 0, 1, false, true},
    {"twoOtherHolders", 0, 2, false, false},
    {"spriteShowsOne", 0, 1, true, false},
    {"everyFrameInUse", 2, 0, false, false},
};

class PerTexturePurge : public testsupport::SpriteTest, public ::testing::WithParamInterface<PurgeCase> {};

TEST_P(PerTexturePurge, RemovesFramesOfTexturesNothingElseUses) {
  const PurgeCase& c = GetParam();
  CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
  CCTexture2D* texture = testsupport::plainTexture(8, 8, {255, 255, 255, 255});
  // Keeps the texture under the test's control during setup; the matching release follows once the
  // pool is drained.
  texture->retain();
  CCSpriteFrame* frames[2];
  for (int i = 0; i < 2; ++i) {
    frames[i] = CCSpriteFrame::frameWithTexture(texture, CCRect(0, 0, 4, 4));
    cache->addSpriteFrame(frames[i], i == 0 ? "one" : "two");
  }
  CCSprite* sprite = c.spriteShows ? CCSprite::spriteWithSpriteFrame(frames[0]) : nullptr;
  if (sprite) sprite->retain();
  for (int i = 0; i < c.heldFrames; ++i) frames[i]->retain();
  // Drops the references left from creation, so the counts match the case exactly when the purge
  // runs.
  testsupport::drainPool();
  texture->release();  // from here the frames, the holders and the sprite keep it
  for (int i = 0; i < c.otherHolders; ++i) texture->retain();

  cache->removeUnusedSpriteFramesWithSameTexture();
  // The frames share a texture, so they must go or stay together.
  EXPECT_EQ(cache->spriteFrameByName("one") == nullptr, c.removed);
  EXPECT_EQ(cache->spriteFrameByName("two") == nullptr, c.removed);

  // The extra references are given back before the cache is emptied, and those on the texture come
  // last, so each pointer is still valid when it is released. Emptying the shared cache keeps
  // these frames out of the next case.
  for (int i = 0; i < c.heldFrames; ++i) frames[i]->release();
  if (sprite) sprite->release();
  cache->removeSpriteFrames();
  for (int i = 0; i < c.otherHolders; ++i) texture->release();
}

INSTANTIATE_TEST_SUITE_P(Cases, PerTexturePurge, ::testing::ValuesIn(kPurges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteTest, DirectorPurgeFreesSheetFramesAndTextures) {
  CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
  cache->addSpriteFramesWithFile(testsupport::fixture("format1.plist").c_str());
  ASSERT_NE(cache->spriteFrameByName("b.png"), nullptr);
  // Frames still referenced by the pool would count as used and survive the purge.
  testsupport::drainPool();
  CCDirector::sharedDirector()->purgeCachedData();
  EXPECT_EQ(cache->spriteFrameByName("b.png"), nullptr);
  // The texture has to leave its own cache too, not just the frames that were using it.
  EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey(testsupport::fixture("sheet.png").c_str()), nullptr);
}

}  // namespace

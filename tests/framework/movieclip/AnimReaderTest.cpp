/*
 * Checks the readers that turn animation files, in JSON or property list form, into symbol records
 * holding layers, key frames and elements. Most tests load an index first; it gives symbol names
 * their ids, and a file is parsed when a symbol from it is first requested. The singleton library
 * holds the results, so tests that feed a parser directly use a library of their own. Other tests
 * rewrite files between requests to tell what is cached from what is read again.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "crane2d/CCDirector.h"
#include "framework/movieclip/info/VLMovieClipInfoLib.h"
#include "framework/movieclip/info/VLMovieclipInitFromJson.h"
#include "framework/movieclip/info/VLMovieclipInitFromXml.h"
#include "tests/support/framework/AnimFolder.h"
#include "tests/support/hostkit/ScratchFolder.h"

using namespace vortlane;

namespace {

class AnimReader : public AnimFolder {
 protected:
  VLMovieClipInfoLib* lib() { return VLMovieClipInfoLib::instance(); }

  // Looks only in the first layer's first key frame. An unknown symbol answers null, while a
  // missing layer, frame or element makes at() throw and fails the test. The pointer is borrowed
  // from the symbol's records.
  const VLMovieClipElementInfo* element(const char* symbol, size_t index) {
    const VLMovieClipSymbolInfo* info = lib()->getOneSymbolInfo(symbol);
    if (!info) return nullptr;
    return info->layers.at(0)->keyFrames.at(0)->elements.at(index).get();
  }
};

TEST_F(AnimReader, JsonElementKeysAreRead) {
  loadAll();
  const auto* e = dynamic_cast<const VLMovieClipBitmapElementInfo*>(element("keys", 0));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->type, 2);
  EXPECT_EQ(e->sourceName, "red.png");
  EXPECT_EQ(e->anchorPoint.x, 0.5f);
  EXPECT_EQ(e->libNameID, idOf("red.png"));
  EXPECT_EQ(e->instanceNameID, -1);
  EXPECT_EQ(e->depth, -3);
  EXPECT_EQ(e->position.x, 4);
  EXPECT_EQ(e->position.y, 6);
  EXPECT_EQ(e->rect.size.height, 10);
  EXPECT_EQ(e->transformationPoint.x, 2);
  EXPECT_EQ(e->skewX, 10);
  EXPECT_EQ(e->skewY, -20);
  EXPECT_EQ(e->transformValueY, 2);
  // Unrotated and skewed: the scale comes from the matrix.
  EXPECT_EQ(e->scaleX, 0.5f);
  EXPECT_EQ(e->scaleY, 1.5f);
  EXPECT_EQ(e->alpha, 0.5f);
  EXPECT_EQ(e->colorMultiplier.r, 1);
  EXPECT_EQ(e->colorMultiplier.g, 0);
  EXPECT_EQ(e->colorMultiplier.a, 1);

  const VLMovieClipElementInfo* plain = element("keys", 1);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->type, 5);
  EXPECT_EQ(plain->rotation, 30);
  EXPECT_EQ(plain->scaleX, 1);
  EXPECT_EQ(plain->alpha, 1);
  EXPECT_EQ(plain->matrix.a, 1);
  EXPECT_EQ(plain->matrix.d, 1);
  EXPECT_EQ(plain->colorMultiplier.g, 1);
}

TEST_F(AnimReader, JsonStructureFollowsTheCountedKeys) {
  loadAll();
  const VLMovieClipSymbolInfo* counted = lib()->getOneSymbolInfo("counted");
  ASSERT_NE(counted, nullptr);
  // "layerCount" 3 over the keys "0", "2" and "7": "7" is outside the count.
  EXPECT_EQ(counted->layers.size(), 2u);
  const VLMovieClipSymbolInfo* tween = lib()->getOneSymbolInfo("tweener");
  ASSERT_NE(tween, nullptr);
  EXPECT_EQ(tween->frameCount, 11);
  EXPECT_EQ(tween->frameRate, 10);
  // Frame indexes start at 0, so 11 frames end at index 10. The first key frame's motion runs to
  // 10, exactly where the second one starts, and the second has no motion end, shown as -1.
  EXPECT_EQ(tween->layers[0]->keyFrames[0]->motionEndFrameIndex, 10);
  EXPECT_EQ(tween->layers[0]->keyFrames[1]->motionEndFrameIndex, -1);
  EXPECT_EQ(tween->layers[0]->keyFrames[1]->startFrame, 10);
  const auto* odd = element("elements", 6);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->type, 0);
  const auto* number = dynamic_cast<const VLMovieClipNumberTextElementInfo*>(element("elements", 1));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->fntFile, AppInformation::getInstance()->readonlyPath + "/asset/fnt/testBFG.fnt");
  EXPECT_EQ(number->fntOwnSize, 16);
  EXPECT_EQ(number->sourceText, "42");
  const auto* particle = dynamic_cast<const VLMovieClipParticleElementInfo*>(element("elements", 4));
  ASSERT_NE(particle, nullptr);
  EXPECT_EQ(particle->particleName, "fire");
  EXPECT_EQ(particle->particleType, 1);
}

TEST_F(AnimReader, PixelDivisorScalesPositions) {
  loadAll();
  const VLMovieClipElementInfo* e = element("scaled", 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->position.x, 5);
  EXPECT_EQ(e->position.y, 10);
  EXPECT_EQ(e->transformationPoint.y, 4);
  // The divisor is a static used while a file is being read; it must be back at 0 afterwards, or
  // the next file would be scaled too.
  EXPECT_EQ(VLMovieClipInfoLib::processingPointPixRate, 0);
}

TEST_F(AnimReader, PropertyListFormDiffersWhereItShould) {
  loadAll();
  const VLMovieClipSymbolInfo* symbol = lib()->getOneSymbolInfo("plistSym");
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->frameCount, 2);
  const auto& key = symbol->layers[0]->keyFrames[0];
  EXPECT_EQ(key->motionEndFrameIndex, -1);  // the empty text
  const VLMovieClipElementInfo* e = key->elements[0].get();
  EXPECT_EQ(e->alpha, 0.5f);  // "50.5" read as a whole percent
  // No matrix keys, unrotated and skewed: the scale is (0, 0).
  EXPECT_EQ(e->scaleX, 0);
  EXPECT_EQ(e->scaleY, 0);
  // This symbol was not requested: reading the file for plistSym brought it in as well.
  EXPECT_TRUE(lib()->isSymbolInfoExist("plistOther"));
}

TEST_F(AnimReader, TheLastIndexKeyWinsAndLoadingIsLazy) {
  loadAll();
  // The existence check looks at what is loaded and starts no load itself; the request on the next
  // line does.
  EXPECT_FALSE(lib()->isSymbolInfoExist("dup"));
  const VLMovieClipSymbolInfo* dup = lib()->getOneSymbolInfo("dup");
  ASSERT_NE(dup, nullptr);
  EXPECT_EQ(dup->frameCount, 7);
  EXPECT_EQ(lib()->getOneSymbolInfo(idOf("dup")), dup);
  EXPECT_EQ(lib()->getOneSymbolInfo("never registered"), nullptr);
  EXPECT_FALSE(lib()->isSymbolInfoExist("never registered"));
  // Global items get ids without a file.
  EXPECT_GT(idOf("globalOne"), 360000);
  EXPECT_EQ(lib()->getOneSymbolInfo("globalOne"), nullptr);
  EXPECT_EQ(AppInformation::getInstance()->getValue("disable_asset_alert"), "false");
}

TEST_F(AnimReader, JsonFilesAreReadAgainForMissingSymbolsListFilesOnce) {
  // A scratch copy, so that files can be changed between requests without touching the fixtures.
  testsupport::ScratchFolder folder;
  folder.write("index.plist", testsupport::readFile(testsupport::fixturePath("anim/symbols.plist")));
  folder.write("missing.json", testsupport::readFile(testsupport::fixturePath("anim/missing.json")));
  folder.write("lists", testsupport::readFile(testsupport::fixturePath("anim/lists")));
  useFolder(folder.path());
  LoadInfoLib::loadInfoLib("index.plist", "none.plist", "none.json");
  EXPECT_EQ(lib()->getOneSymbolInfo("ghost"), nullptr);
  EXPECT_TRUE(lib()->isSymbolInfoExist("other"));
  // The file now defines "ghost": the next request reads it again.
  folder.write("missing.json", R"({"libItemDict": {"ghost": {"frameCount": 4}}})");
  const VLMovieClipSymbolInfo* ghost = lib()->getOneSymbolInfo("ghost");
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->frameCount, 4);

  ASSERT_NE(lib()->getOneSymbolInfo("plistSym"), nullptr);
  // The list file is flagged loaded: a later change is not read.
  folder.write("lists", "<plist><dict><key>libItemDict</key><dict/></dict></plist>");
  // Drops the parsed symbols but not the file records, so the file still counts as loaded and the
  // request answers null.
  lib()->clearInfo();
  EXPECT_EQ(lib()->getOneSymbolInfo("plistSym"), nullptr);
  // Clearing the index drops the records: the next load reads the file again.
  LoadInfoLib::clearInfoLib();
  folder.write("lists", testsupport::readFile(testsupport::fixturePath("anim/lists")));
  LoadInfoLib::loadInfoLib("index.plist", "none.plist", "none.json");
  EXPECT_NE(lib()->getOneSymbolInfo("plistSym"), nullptr);
}

TEST_F(AnimReader, ClearKeepsIdsAndReloads) {
  loadAll();
  ASSERT_NE(lib()->getOneSymbolInfo("looper"), nullptr);
  const int id = idOf("looper");
  // A counted reference, unlike the raw pointer from getOneSymbolInfo, which is not to be relied
  // on after a clear.
  VLSymbolInfoRef held = lib()->getSymbolRef(id);
  LoadInfoLib::clearInfoLib();
  EXPECT_EQ(idOf("looper"), id);
  EXPECT_FALSE(lib()->isSymbolInfoExist(id));
  // A holder keeps its records after the clear.
  EXPECT_EQ(held->frameCount, 2);
  // The id outlives the clear but the index entry leading to the file does not, so nothing can be
  // loaded until loadAll runs again.
  EXPECT_EQ(lib()->getOneSymbolInfo(id), nullptr);
  loadAll();
  EXPECT_NE(lib()->getOneSymbolInfo(id), nullptr);
}

TEST_F(AnimReader, ParseErrorsArePrintedAndLoadNothing) {
  testing::internal::CaptureStdout();
  VLMovieClipInfoLib own(true);
  EXPECT_FALSE(VLMovieclipInitFromJson::acceptOneFileDictAutoChoseParser("broken.json", &own));
  const std::string out = testing::internal::GetCapturedStdout();
  // rfind from position 0 finds the text only at the very start, so this is a prefix test and
  // anything printed after the brace is accepted.
  EXPECT_EQ(out.rfind("Error at line 3: Mismatch closing brace/bracket\n}", 0), 0u) << out;
  EXPECT_FALSE(VLMovieclipInitFromJson::acceptOneFileDictAutoChoseParser("absent.json", &own));
}

TEST_F(AnimReader, MissingAndWrongTypedBranchesLoadNothingOfThem) {
  // The number is how many layers must be built. A missing or wrongly typed layerDict gives 0; a
  // count of 2147483647 over the single key "1" gives 1, so the count bounds the keys and does not
  // create layers. The last case gives an element an overflowing rotation, a NaN depth and a text
  // alignmentType, and its layer must still be there.
  const struct {
    const char* text;
    size_t layers;
  } cases[] = {
      {R"({"libItemDict": {"s": {"frameCount": 3, "layerCount": 2}}})", 0},
      {R"({"libItemDict": {"s": {"layerCount": 2, "layerDict": [1, 2]}}})", 0},
      {R"({"libItemDict": {"s": {"layerCount": 2147483647, "layerDict": {"1": {"keyFrameCount": 9}}}}})", 1},
      {R"({"libItemDict": {"s": {"layerCount": 1, "layerDict": {"0": {"keyFrameCount": 1,
          "keyFrameDict": {"0": {"elementNum": 1, "elementDict": {"0": {"type": 2, "rotation": 1e40,
          "depth": NaN, "alignmentType": "x"}}}}}}}}})",
       1},
  };
  for (const auto& c : cases) {
    VLMovieClipInfoLib own(true);
    // The parser takes a writable buffer, so the literal is copied; the extra 1 brings its closing
    // zero along.
    std::vector<char> text(c.text, c.text + std::string(c.text).size() + 1);
    ASSERT_TRUE(VLMovieclipInitFromJson::acceptText(text, &own)) << c.text;
    const VLMovieClipSymbolInfo* s = own.getOneSymbolInfo("s");
    ASSERT_NE(s, nullptr) << c.text;
    EXPECT_EQ(s->layers.size(), c.layers) << c.text;
  }
  VLMovieClipInfoLib own(true);
  std::vector<char> text;
  const std::string wrong = R"({"libItemDict": [1]})";
  text.assign(wrong.begin(), wrong.end());
  text.push_back(0);
  // Well-formed text counts as accepted even if libItemDict is an array and yields no symbol.
  EXPECT_TRUE(VLMovieclipInitFromJson::acceptText(text, &own));
  EXPECT_TRUE(VLMovieclipInitFromXml::acceptOneFileDict(static_cast<VLMovieclipInitFromXml::Dict*>(nullptr), &own));
  EXPECT_EQ(VLMovieclipInitFromXml::valueForKey("k", nullptr), "");
}

}  // namespace

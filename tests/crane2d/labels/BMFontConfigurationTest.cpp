// The .fnt reader and the configuration cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/label_nodes/CCBMFontConfiguration.h"
#include "hostkit/foundation/Bundle.h"
#include "tests/crane2d/labels/FontFixtures.h"

namespace {

using namespace crane2d;

using testsupport::fontFile;

// The configuration cache outlives a single test, so it is emptied after each one; otherwise a
// test could be handed a configuration that an earlier one had loaded or changed.
class BMFontConfigurationTest : public ::testing::Test {
 protected:
  void SetUp() override { CCPoolManager::getInstance()->push(); }
  void TearDown() override {
    FNTConfigRemoveCache();
    CCPoolManager::getInstance()->pop();
  }
};

TEST_F(BMFontConfigurationTest, ReadsHeightPaddingPageGlyphsAndKerning) {
  // The cache keeps the returned configuration alive, so the tests use the pointer without
  // releasing it, and only until the purge.
  CCBMFontConfiguration* config = FNTConfigLoadFile(fontFile("blocks.fnt").c_str());
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->m_uCommonHeight, 32u);
  // The format lists padding as up, right, down, left. Four different values make a mixed-up order
  // visible.
  EXPECT_EQ(config->m_tPadding.left, 4);
  EXPECT_EQ(config->m_tPadding.top, 1);
  EXPECT_EQ(config->m_tPadding.right, 2);
  EXPECT_EQ(config->m_tPadding.bottom, 3);
  // The page is stored as a full path built from the control file's folder, not as the bare name.
  EXPECT_EQ(config->m_sAtlasName, fontFile("blocks.png"));

  const _BMFontDef* a = config->fontDefFor('A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->rect.origin.x, 100);
  EXPECT_EQ(a->rect.origin.y, 0);
  EXPECT_EQ(a->rect.size.width, 10);
  EXPECT_EQ(a->rect.size.height, 20);
  EXPECT_EQ(a->xOffset, 0);
  EXPECT_EQ(a->yOffset, 4);
  EXPECT_EQ(a->xAdvance, 12);
  // A space is a real glyph with no width, unlike a character the font lacks, for which the lookup
  // gives null.
  EXPECT_EQ(config->fontDefFor(' ')->rect.size.width, 0);
  EXPECT_EQ(config->fontDefFor(0x4F60), nullptr);
  // "chars" begins with "char", so a loose prefix match would take the count line for a glyph.
  EXPECT_EQ(config->fontDefFor(64), nullptr) << "the glyph count line is no glyph";

  // The key packs the pair as first * 65536 + second: A (65) before V (86) is 4259926. The
  // reversed pair has the different key 5636161, and a pair without an entry gives 0.
  EXPECT_EQ(config->kerningAmount(65 * 65536 + 86), -2);
  EXPECT_EQ(config->kerningAmount(86 * 65536 + 65), 0);
}

TEST_F(BMFontConfigurationTest, CarriageReturnsParseLikeLineFeeds) {
  CCBMFontConfiguration* plain = FNTConfigLoadFile(fontFile("blocks.fnt").c_str());
  CCBMFontConfiguration* crlf = FNTConfigLoadFile(fontFile("crlf.fnt").c_str());
  // Several values are compared with the plain file instead of constants, so the two fixtures must
  // stay equal in content.
  EXPECT_EQ(crlf->m_uCommonHeight, plain->m_uCommonHeight);
  EXPECT_EQ(crlf->m_sAtlasName, plain->m_sAtlasName);
  EXPECT_EQ(crlf->m_tPadding.left, 4);
  EXPECT_EQ(crlf->fontDefFor('z')->xAdvance, 12);
  EXPECT_EQ(crlf->fontDefFor('z')->rect.origin.x, plain->fontDefFor('z')->rect.origin.x);
  EXPECT_EQ(crlf->kerningAmount(65 * 65536 + 86), -2);
}

TEST_F(BMFontConfigurationTest, AdvanceIsKeptTo16Bits) {
  // Only the low 16 bits survive: an advance of 70000, for example, becomes 70000 - 65536 = 4464.
  EXPECT_EQ(FNTConfigLoadFile(fontFile("wide_advance.fnt").c_str())->fontDefFor('W')->xAdvance, 4464);
}

TEST_F(BMFontConfigurationTest, PageIsLookedForNextToTheControlFile) {
  EXPECT_EQ(FNTConfigLoadFile(fontFile("sub/paged.fnt").c_str())->m_sAtlasName, fontFile("sub/page.png"));
}

TEST_F(BMFontConfigurationTest, PageLineWithoutQuotesNamesNoPage) {
  // The name is taken from between quotes. Without them it stays empty, and the label factory
  // returns null for such a font.
  EXPECT_EQ(FNTConfigLoadFile(fontFile("unquoted_page.fnt").c_str())->m_sAtlasName, "");
}

TEST_F(BMFontConfigurationTest, PagesMayLieAnywhereInTheResourceFoldersButNotOutside) {
  const std::string resources = hostkit::Bundle::mainBundle().resourcePath();
  // The check measures against the bundle's resource folder, so it is pointed at the fixtures here
  // and put back before the last case.
  hostkit::Bundle::mainBundle().setResourcePath(SHELL_SOURCE_DIR "/tests/fixtures");
  // What counts is where the joined path leads, not whether it contains "..". From sub,
  // "../sibling/../digits.png" ends inside the resources and is kept, dots included; three steps
  // up leave them, and the atlas name stays empty.
  const struct {
    const char* page;
    std::string atlas;  // empty: refused
  } cases[] = {
      {"page.png", fontFile("sub/page.png")},
      {"../blocks.png", fontFile("sub/../blocks.png")},
      {"../sibling/../digits.png", fontFile("sub/../sibling/../digits.png")},
      {"../../../secret.png", ""},
      {"../../../../../etc/passwd", ""},
  };
  for (const auto& c : cases) {
    // A new object for each case bypasses the cache and starts without an atlas name, so a refusal
    // cannot be hidden by an earlier success.
    CCBMFontConfiguration config;
    const std::string text = std::string("page id=0 file=\"") + c.page + "\"\n";
    config.parseConfigText(text.data(), text.size(), fontFile("sub/paged.fnt").c_str());
    EXPECT_EQ(config.m_sAtlasName, c.atlas) << c.page;
  }
  // A control file in a sibling folder of its page's.
  EXPECT_EQ(FNTConfigLoadFile(fontFile("sibling/up.fnt").c_str())->m_sAtlasName, fontFile("sibling/../sub/page.png"));
  // Outside the resource folders a page stays beside or below its control file.
  hostkit::Bundle::mainBundle().setResourcePath(resources);
  // This is the same page that was accepted above. It is refused now because the control file no
  // longer lies in the resource folder, so one step up already goes too far.
  CCBMFontConfiguration outside;
  const std::string text = "page id=0 file=\"../blocks.png\"\n";
  outside.parseConfigText(text.data(), text.size(), fontFile("sub/paged.fnt").c_str());
  EXPECT_EQ(outside.m_sAtlasName, "");
}

TEST_F(BMFontConfigurationTest, LaterLinesWinAndOutOfRangeNumbersLeaveTheirField) {
  CCBMFontConfiguration* config = FNTConfigLoadFile(fontFile("odd_values.fnt").c_str());
  EXPECT_EQ(config->m_uCommonHeight, 32u);
  EXPECT_EQ(config->fontDefFor('A')->rect.size.width, 30);
  EXPECT_EQ(config->fontDefFor('A')->xAdvance, 40);
  EXPECT_EQ(config->kerningAmount(65 * 65536 + 86), -5);
  const _BMFontDef* b = config->fontDefFor('B');
  // A number that does not fit costs only its own field: origin x and the x offset stay 0, while
  // width -3, y offset 1 and advance 7 of the same glyph are still taken.
  EXPECT_EQ(b->rect.origin.x, 0) << "1e99 is no 32-bit float";
  EXPECT_EQ(b->rect.size.width, -3);
  EXPECT_EQ(b->xOffset, 0) << "2147483648 is no 32-bit integer";
  EXPECT_EQ(b->yOffset, 1);
  EXPECT_EQ(b->xAdvance, 7);
}

TEST_F(BMFontConfigurationTest, UnreadableFileCachesAnEmptyConfiguration) {
  const std::string name = fontFile("missing.fnt");
  CCBMFontConfiguration* config = FNTConfigLoadFile(name.c_str());
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->m_uCommonHeight, 0u);
  EXPECT_EQ(config->m_sAtlasName, "");
  EXPECT_EQ(config->fontDefFor('?'), nullptr);
  // The same pointer comes back, so a failed read is remembered as well: a file that appears later
  // stays unseen until the purge.
  EXPECT_EQ(FNTConfigLoadFile(name.c_str()), config);
}

// The cache parses a name once until it is purged: a changed file shows only
// after the purge.
TEST_F(BMFontConfigurationTest, CacheParsesOncePerNameUntilPurged) {
  const std::filesystem::path scratch = std::filesystem::path(SHELL_BINARY_DIR) / "label_scratch";
  std::filesystem::create_directories(scratch);
  const std::string file = (scratch / "cached.fnt").string();
  auto writeHeight = [&](int height) {
    // The stream is a temporary closed at the end of the statement, so the text is on disk before
    // the next load.
    std::ofstream(file) << "common lineHeight=" << height << " base=1\n";
  };
  writeHeight(10);
  CCBMFontConfiguration* first = FNTConfigLoadFile(file.c_str());
  // The purge drops the cache's reference. Without this one, reading the height through first
  // after the purge would touch a freed object.
  first->retain();
  writeHeight(20);
  EXPECT_EQ(FNTConfigLoadFile(file.c_str()), first);
  EXPECT_EQ(FNTConfigLoadFile(file.c_str())->m_uCommonHeight, 10u);

  FNTConfigRemoveCache();
  EXPECT_EQ(first->m_uCommonHeight, 10u) << "a holder keeps its configuration";
  // The name is parsed afresh after the purge, which is when the second height, 20, first shows.
  EXPECT_EQ(FNTConfigLoadFile(file.c_str())->m_uCommonHeight, 20u);
  first->release();
  std::filesystem::remove_all(scratch);
}

}  // namespace

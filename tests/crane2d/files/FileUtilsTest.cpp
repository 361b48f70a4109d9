/*
 * Exercises the static file helpers of CCFileUtils against real files in a temporary bundle
 * folder, then checks CCString equality on its own. Tests write files through the bundle member
 * and compare the path it returns with what the helpers resolve. Suffixes, path hook and popup
 * flag are shared static state, so the fixture sets them before each of its tests. Screen scale,
 * device preset and bundle paths are put back afterwards, since the next test's setup relies on
 * their defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/cocoa/CCString.h"
#include "crane2d/platform/CCFileUtils.h"
#include "hostkit/device/Device.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/ui/alerts/AlertRecord.h"
#include "tests/support/hostkit/ScratchFolder.h"

using crane2d::CCFileUtils;

namespace {

// A bundle folder of our own, a fresh autorelease pool and the default suffixes.
class FileUtilsTest : public ::testing::Test {
 protected:
  // Setup overwrites the static settings instead of relying on the previous test to restore them.
  // A test may therefore leave empty suffixes or a muted popup flag behind.
  void SetUp() override {
    crane2d::CCPoolManager::getInstance()->push();
    hostkit::Bundle::mainBundle().setResourcePath(bundle.path());
    CCFileUtils::setiPhoneRetinaDisplaySuffix("-hd");
    CCFileUtils::setiPadSuffix("-ipad");
    CCFileUtils::setiPadRetinaDisplaySuffix("-ipadhd");
    CCFileUtils::setCustomAssetFilePathConvertFunc(nullptr);
    CCFileUtils::setIsPopupNotify(true);
  }
  // Device and scale are undone here because SetUp does not set them: a leftover "ipad-retina" at
  // scale 2 would change which suffix the next test sees removed. The pool is popped last,
  // balancing the push in SetUp.
  void TearDown() override {
    crane2d::CCDirector::sharedDirector()->setContentScaleFactor(1);
    hostkit::Device::shared().usePreset(hostkit::Device::kDefaultClass);
    hostkit::Bundle::mainBundle().resetForTests();
    crane2d::CCPoolManager::getInstance()->pop();
  }

  // A member is built before SetUp and destroyed after TearDown, so its path stays usable for as
  // long as the bundle points at it.
  testsupport::ScratchFolder bundle;
};

// Both arguments appear in the result in a fixed order, so swapped arguments would show: "a.png"
// and "asset" give "/assets/asset/a.png".
std::string hookedPath(const std::string& name, const std::string& type) { return "/assets/" + type + "/" + name; }

TEST_F(FileUtilsTest, AssetPathGoesThroughTheHookWhenOneIsInstalled) {
  // Without a hook the name comes back unchanged and the type leaves no trace.
  EXPECT_EQ(CCFileUtils::getAssetFileFullPath("a.png", "asset"), "a.png");
  CCFileUtils::setCustomAssetFilePathConvertFunc(hookedPath);
  EXPECT_EQ(CCFileUtils::getAssetFileFullPath("a.png", "asset"), "/assets/asset/a.png");
  CCFileUtils::setCustomAssetFilePathConvertFunc(nullptr);
  EXPECT_EQ(CCFileUtils::getAssetFileFullPath("a.png", "asset"), "a.png");
}

TEST_F(FileUtilsTest, RelativePathsResolveThroughTheBundle) {
  std::string sheet = bundle.write("dir/sheet.plist", "x");
  bundle.write("top.png", "x");
  EXPECT_EQ(CCFileUtils::getResourcePath(), bundle.path());

  EXPECT_EQ(std::string(CCFileUtils::fullPathFromRelativePath("dir/sheet.plist")), sheet);
  EXPECT_EQ(std::string(CCFileUtils::fullPathFromRelativePath("top.png")), bundle.path() + "/top.png");
  // A name the bundle lacks comes back as given, so a result is no proof that the file exists.
  EXPECT_STREQ(CCFileUtils::fullPathFromRelativePath("missing.png"), "missing.png");
  EXPECT_STREQ(CCFileUtils::fullPathFromRelativePath("/abs/x.png"), "/abs/x.png");
  // The bundle answers only for its own files.
  EXPECT_STREQ(CCFileUtils::fullPathFromRelativePath("../outside.png"), "../outside.png");

  crane2d::ccResolutionType resolution = crane2d::kCCResolutionUnknown;
  CCFileUtils::fullPathFromRelativePath("dir/sheet.plist", &resolution);
  EXPECT_EQ(resolution, 1);

  // The folder of the second argument is put before the first. "sheet.plist" has none, so "b.png"
  // stays bare; "dir/sheet.plist" gives "dir/b.png" below the bundle, although no such file was
  // written.
  EXPECT_STREQ(CCFileUtils::fullPathFromRelativeFile("b.png", "sheet.plist"), "b.png");
  EXPECT_EQ(std::string(CCFileUtils::fullPathFromRelativeFile("b.png", "dir/sheet.plist")),
            bundle.path() + "/dir/b.png");
}

TEST_F(FileUtilsTest, WriteablePathIsTheDocumentsFolderWithASlash) {
  testsupport::ScratchFolder documents;
  // The test itself never creates Documents, so the directory check below holds only if one of
  // these calls does.
  hostkit::Bundle::mainBundle().setDocumentsPath(documents.path() + "/Documents");
  EXPECT_EQ(CCFileUtils::getWriteablePath(), documents.path() + "/Documents/");
  EXPECT_TRUE(std::filesystem::is_directory(documents.path() + "/Documents"));
}

struct SuffixCase {
  const char* device;
  float scale;
  const char* in;
  const char* out;
};

TEST_F(FileUtilsTest, SuffixRemovalFollowsDeviceAndScale) {
  // A suffix comes off only where device and scale select it: "-hd" for "iphone-retina" at 2,
  // "-ipad" for "ipad" at 1, "-ipadhd" for "ipad-retina" at 2. Folder names stay, and a repeated
  // suffix goes completely. Matching is plain text, so "-ipad" is also cut out of "a-ipadhd.png",
  // leaving "ahd.png".
  const SuffixCase cases[] = {
      {"iphone-retina", 2, "img/a-hd.png", "img/a.png"},
      {"iphone-retina", 2, "img-hd/a.png", "img-hd/a.png"},
      {"iphone-retina", 2, "a-hd-hd.png", "a.png"},
      {"iphone-retina", 1, "img/a-hd.png", "img/a-hd.png"},
      {"iphone", 1, "a-ipad.png", "a-ipad.png"},
      {"ipad", 1, "a-ipad.png", "a.png"},
      {"ipad", 1, "a-ipadhd.png", "ahd.png"},
      {"ipad-retina", 2, "a-ipadhd.png", "a.png"},
      {"ipad-retina", 2, "a-hd.png", "a-hd.png"},
  };
  for (const SuffixCase& c : cases) {
    // An unknown preset name ends the test here, before a row could be judged against the wrong
    // device.
    ASSERT_TRUE(hostkit::Device::shared().usePreset(c.device));
    crane2d::CCDirector::sharedDirector()->setContentScaleFactor(c.scale);
    // The function edits its argument in place and also returns the result, so it needs a mutable
    // copy and both outcomes are checked.
    std::string path = c.in;
    EXPECT_EQ(CCFileUtils::removeSuffixFromFile(path), c.out) << c.device << " " << c.scale << " " << c.in;
    EXPECT_EQ(path, c.out);
  }
}

TEST_F(FileUtilsTest, EmptySuffixesLeaveEveryNameAlone) {
  // An empty string is found at every position of a name, so it has to count as "no suffix" and
  // not as a match.
  CCFileUtils::setiPhoneRetinaDisplaySuffix("");
  CCFileUtils::setiPadSuffix("");
  CCFileUtils::setiPadRetinaDisplaySuffix("");
  for (const char* device : {"iphone", "iphone-retina", "ipad", "ipad-retina"}) {
    for (float scale : {1.0f, 2.0f}) {
      hostkit::Device::shared().usePreset(device);
      crane2d::CCDirector::sharedDirector()->setContentScaleFactor(scale);
      for (std::string name : {"a-hd.png", "b-ipad.png", "c-ipadhd.png", "d.png"}) {
        // The call may edit its argument, so the expected text is copied first.
        std::string original = name;
        EXPECT_EQ(CCFileUtils::removeSuffixFromFile(name), original);
      }
    }
  }
}

TEST_F(FileUtilsTest, SuffixedVariantProbe) {
  // The suffix goes before the whole extension: the variant of "x.pvr.ccz" is "x-ipad.pvr.ccz",
  // not "x.pvr-ipad.ccz".
  bundle.write("x-ipad.pvr.ccz", "x");
  bundle.write("x.pvr.ccz", "x");
  bundle.write("y.png", "x");
  bundle.write("z-ipadhd.png", "x");
  bundle.write("z.png", "x");
  EXPECT_TRUE(CCFileUtils::iPadFileExistsAtPath("x.pvr.ccz"));
  // The plain "y.png" exists, but only the suffixed variant counts. The next check passes although
  // no "y-ipad.png" was written.
  EXPECT_FALSE(CCFileUtils::iPadFileExistsAtPath("y.png"));
  EXPECT_TRUE(CCFileUtils::iPadFileExistsAtPath("y-ipad.png"));  // already carries the suffix
  EXPECT_TRUE(CCFileUtils::iPadRetinaDisplayFileExistsAtPath("z.png"));
  EXPECT_FALSE(CCFileUtils::iPadRetinaDisplayFileExistsAtPath("x.pvr.ccz"));
  CCFileUtils::setiPadSuffix("");
  // With no suffix configured the probe answers true even for a name that has no file.
  EXPECT_TRUE(CCFileUtils::iPadFileExistsAtPath("anything.png"));
}

TEST_F(FileUtilsTest, WholeFileReads) {
  std::string empty = bundle.write("empty.bin", "");
  // The explicit length keeps the zero byte; built from the literal alone, the string would end
  // after "a".
  std::string data = bundle.write("data.bin", std::string("a\0b\xff", 4));

  unsigned long size = 99;
  // The caller owns the returned array and frees it with delete[]. An empty file gives a non-null
  // pointer and size 0, which sets it apart from a failed read.
  std::unique_ptr<unsigned char[]> bytes(CCFileUtils::getFileData(empty.c_str(), "rb", &size));
  EXPECT_NE(bytes, nullptr);
  EXPECT_EQ(size, 0u);

  bytes.reset(CCFileUtils::getFileData(data.c_str(), "rb", &size));
  ASSERT_NE(bytes, nullptr);
  ASSERT_EQ(size, 4u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes.get()), size), std::string("a\0b\xff", 4));
  EXPECT_TRUE(hostkit::presentedAlerts().empty());
}

TEST_F(FileUtilsTest, FailedReadAlertsOnlyWhilePopupNotifyIsOn) {
  std::string missing = bundle.path() + "/missing.bin";
  // A failed read leaves the size as it was, so callers must test the pointer and not the size.
  unsigned long size = 7;
  EXPECT_EQ(CCFileUtils::getFileData(missing.c_str(), "rb", &size), nullptr);
  EXPECT_EQ(size, 7u);
  ASSERT_EQ(hostkit::presentedAlerts().size(), 1u);
  EXPECT_EQ(*hostkit::presentedAlerts()[0].message, "Get data from file(" + missing + ") failed!");
  EXPECT_EQ(*hostkit::presentedAlerts()[0].title, "Notification");

  // With the flag off, a missing file, a folder and a null name still return null, but the alert
  // count stays at the one from above.
  CCFileUtils::setIsPopupNotify(false);
  EXPECT_FALSE(CCFileUtils::getIsPopupNotify());
  EXPECT_EQ(CCFileUtils::getFileData(missing.c_str(), "rb", &size), nullptr);
  EXPECT_EQ(CCFileUtils::getFileData(bundle.path().c_str(), "rb", &size), nullptr);  // a folder
  EXPECT_EQ(CCFileUtils::getFileData(nullptr, "rb", &size), nullptr);
  EXPECT_EQ(hostkit::presentedAlerts().size(), 1u);
}

TEST(CCStringTest, EqualOnlyToStringsWithTheSameBytes) {
  // The last two strings differ only after their zero byte; a comparison that stops there would
  // see "ab" twice and call them equal.
  crane2d::CCString a("abc"), b("abc"), c("abd"), d(std::string("ab\0c", 4)), e(std::string("ab\0d", 4));
  crane2d::CCObject other;
  EXPECT_TRUE(a.isEqual(&b));
  EXPECT_FALSE(a.isEqual(&c));
  EXPECT_FALSE(d.isEqual(&e));
  EXPECT_FALSE(a.isEqual(&other));
  EXPECT_FALSE(a.isEqual(nullptr));
  // The cast selects the constructor taking a C string, which turns null into an empty text.
  EXPECT_EQ(crane2d::CCString(static_cast<const char*>(nullptr)).m_sString, "");
}

}  // namespace

/*
 * Checks small helpers: file and folder operations, random numbers, the millisecond clock, stored
 * notifications, command-line parameters and a file name record. The file tests work below the
 * documents folder of their fixture, while the others are plain tests without it. The random
 * generator and the notification manager keep state between calls, so their tests reseed or count
 * from the present size.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "crane2d/platform/CCTime.h"
#include "framework/base/utils/CmdLinePars.h"
#include "framework/base/utils/VLFileUtils.h"
#include "framework/base/utils/VLMSUtils.h"
#include "framework/base/utils/VLNotificationManager.h"
#include "framework/base/utils/VLRandomUtils.h"
#include "framework/base/utils/VLResFileNameStr.h"
#include "framework/crypto/PlatformTool.h"
#include "hostkit/foundation/SystemLog.h"

using testsupport::AppServicesTest;
using testsupport::readFile;
using testsupport::writeFile;
using vortlane::VLFileUtils;

TEST_F(AppServicesTest, FileExistsTable) {
  std::string five = documentsPath() + "/five";
  std::string one = documentsPath() + "/one";
  writeFile(five, "12345");
  writeFile(one, "1");
  // Kept in a variable because the table stores a pointer to its characters, which must stay valid
  // through the loop.
  std::string md5 = PlatformTool::md5sum("12345");
  // A size of -1 and an md5 that is null or empty leave that check out. The results are 1 for a
  // match, -4 for a missing file and -3 for a different md5. With a wrong size the five-byte file
  // gives 5, its real size, while the one-byte file gives -2, as 1 already means a match.
  struct {
    std::string path;
    long size;
    const char* md5;
    int expected;
  } cases[] = {
      {documentsPath() + "/missing", -1, nullptr, -4},
      {five, -1, nullptr, 1},
      {five, 5, nullptr, 1},
      {five, 5, "", 1},
      {five, 6, nullptr, 5},
      {five, 5, md5.c_str(), 1},
      {five, 5, "0123456789abcdef0123456789abcdef", -3},
      {one, 3, nullptr, -2},
      {one, 1, nullptr, 1},
  };
  for (auto& c : cases) {
    EXPECT_EQ(VLFileUtils::fileExists(c.path.c_str(), c.size, c.md5), c.expected) << c.path << " " << c.size;
  }
}

TEST_F(AppServicesTest, FoldersAndCopies) {
  std::string nested = documentsPath() + "/a/b/c";
  EXPECT_EQ(VLFileUtils::createDirectoryIfNotExits(nested.c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  // A folder that already exists counts as success, so the call can be repeated.
  EXPECT_EQ(VLFileUtils::createDirectoryIfNotExits(nested.c_str()), 0);
  writeFile(documentsPath() + "/file", "x");
  // A plain file in the middle of the path cannot hold a folder, so creation fails.
  EXPECT_EQ(VLFileUtils::createDirectoryIfNotExits((documentsPath() + "/file/sub").c_str()), -1);

  std::string source = documentsPath() + "/source", destination = documentsPath() + "/a/destination";
  writeFile(source, "new");
  writeFile(destination, "old");
  hostkit::SystemLogCapture systemLog;
  // With 0 as the last argument an existing destination is kept and the copy fails; with 1 it is
  // replaced.
  EXPECT_EQ(VLFileUtils::copyFile(source.c_str(), destination.c_str(), 0), -1);  // reported, not hidden
  EXPECT_TRUE(systemLog.contains("Error: "));
  EXPECT_EQ(readFile(destination), "old");
  EXPECT_EQ(VLFileUtils::copyFile(source.c_str(), destination.c_str(), 1), 0);
  EXPECT_EQ(readFile(destination), "new");
  EXPECT_EQ(VLFileUtils::copyFile((documentsPath() + "/nothing").c_str(), destination.c_str(), 1), -1);

  // The folders x, y and z do not exist yet and are created before the copy.
  EXPECT_EQ(AppInformation::CreateFolderAndCopyFile(source, documentsPath() + "/x/y/z/copy"), 0);
  EXPECT_EQ(readFile(documentsPath() + "/x/y/z/copy"), "new");
  EXPECT_EQ(AppInformation::CreateFolderAndCopyFile(documentsPath() + "/nothing", documentsPath() + "/x/copy2"), -1);

  EXPECT_EQ(VLFileUtils::removeDirectory((documentsPath() + "/a").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(documentsPath() + "/a"));
  // Removing a folder that is already gone is a failure, unlike creating one that exists.
  EXPECT_EQ(VLFileUtils::removeDirectory((documentsPath() + "/a").c_str()), -1);
}

TEST(SmallUtils, RandomNumbers) {
  using vortlane::VLRandomUtils;
  // sedRand returns the seed it used. The five values drawn next must come again after the same
  // seed is set below.
  EXPECT_EQ(VLRandomUtils::sedRand(7), 7u);
  int first[5];
  for (int& value : first) value = VLRandomUtils::getRandom(0, 1000);
  VLRandomUtils::sedRand(7);
  for (int value : first) EXPECT_EQ(VLRandomUtils::getRandom(0, 1000), value);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(VLRandomUtils::getRandom(3, 3), 3);
    int value = VLRandomUtils::getRandom(-2, 2);
    EXPECT_GE(value, -2);
    EXPECT_LE(value, 2);
    // Bounds in the wrong order are accepted and give a value from 5 to 9.
    int swapped = VLRandomUtils::getRandom(9, 5);
    EXPECT_GE(swapped, 5);
    EXPECT_LE(swapped, 9);
  }
  unsigned int before = static_cast<unsigned int>(std::time(nullptr));
  // Seed 0 stands for the current time. Reading the clock before and after allows for a second
  // passing in between.
  unsigned int seed = VLRandomUtils::sedRand(0);
  EXPECT_GE(seed, before);
  EXPECT_LE(seed, static_cast<unsigned int>(std::time(nullptr)));
}

TEST(SmallUtils, MillisecondsComeFromTheEngineClock) {
  crane2d::cc_timeval before{}, after{};
  crane2d::CCTime::gettimeofdayCrane2d(&before, nullptr);
  // The engine clock is read on both sides of the call, so the result must lie between them. For
  // example, 2 seconds and 345678 microseconds count as 2345 milliseconds.
  int64_t now = vortlane::VLMSUtils::getMillisecond();
  crane2d::CCTime::gettimeofdayCrane2d(&after, nullptr);
  EXPECT_GE(now, before.tv_sec * 1000 + before.tv_usec / 1000);
  EXPECT_LE(now, after.tv_sec * 1000 + after.tv_usec / 1000);
}

TEST(SmallUtils, NotificationsKeepCopiesOfTheirTexts) {
  vortlane::VLNotificationManager* manager = vortlane::VLNotificationManager::instance();
  // The manager may already hold notifications, so the checks below start from this count.
  size_t before = manager->getNotifications().size();
  {
    std::string body = "come back", action = "OPEN";
    manager->addNotification(60, body.c_str(), 3, action.c_str());
    // The text is overwritten and then destroyed at the end of the block, so a record that kept
    // the pointer would not show "come back".
    body.assign("overwritten");
  }
  // Null texts are allowed and are stored as empty strings.
  manager->addNotification(5, nullptr, 0, nullptr);
  std::vector<vortlane::VLNotification*> list = manager->getNotifications();
  ASSERT_EQ(list.size(), before + 2);
  EXPECT_EQ(list[before]->delay, 60);
  EXPECT_EQ(list[before]->body, "come back");
  EXPECT_EQ(list[before]->badge, 3);
  EXPECT_EQ(list[before]->actionKey, "OPEN");
  EXPECT_EQ(list[before + 1]->body, "");
  // A second call gives the same pointer, so the vector is a list of pointers to records and not a
  // set of copies.
  EXPECT_EQ(manager->getNotifications()[before], list[before]);  // the registry's own records
}

TEST(SmallUtils, CommandLineParametersAreEmpty) {
  EXPECT_EQ(CmdLinePars::getCmdLineParCount(), 0);
  EXPECT_EQ(CmdLinePars::getCmdLineParAt(0), "");
  // An index out of range, even a negative one, gives an empty string.
  EXPECT_EQ(CmdLinePars::getCmdLineParAt(-1), "");
}

TEST(SmallUtils, ResourceFileNameRecord) {
  vortlane::VLResFileNameStr named("anim.json"), unnamed(nullptr);
  EXPECT_STREQ(named.getName(), "anim.json");
  EXPECT_FALSE(named.m_bFlag);
  // A null name is kept as null and not turned into an empty string, so users of getName must
  // allow for it.
  EXPECT_EQ(unnamed.getName(), nullptr);
}

/*
 * Exercises the stored defaults, the strings-file parser with its lookup, and the resolving of a
 * relative documents path, all against real files. The fixture points the process-wide main bundle
 * at a scratch folder, and the stores find their files through it. Because the stores are shared
 * objects that outlive a test, each test reloads them after changing what lies on disk, and the
 * values read back must have come through the file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/StringTable.h"
#include "hostkit/foundation/UserDefaults.h"
#include "hostkit/ui/ImageCache.h"
#include "tests/support/hostkit/Files.h"

namespace {

using namespace hostkit;

class FoundationStoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart. The folder is removed first
    // in case an earlier process with the same id left one behind.
    dir = std::filesystem::temp_directory_path() / ("stores-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Bundle::mainBundle().setDocumentsPath(dir.string());
    Bundle::mainBundle().setResourcePath(dir.string());
  }
  void TearDown() override {
    // The bundle outlives the test, so its paths are reset before the folder they name is deleted.
    Bundle::mainBundle().resetForTests();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(FoundationStoresTest, UserDefaultsPersistTypedValuesOwnerOnly) {
  UserDefaults& defaults = UserDefaults::standard();
  // Drops whatever the shared object held before and reads from the new folder, which has no
  // defaults file yet.
  defaults.reload();
  EXPECT_FALSE(defaults.stringForKey("APPSTORE_ID"));
  defaults.setString("APPSTORE_ID", "12345");
  defaults.setInteger("launches", 3);
  defaults.setBool("rated", true);
  defaults.reload();
  EXPECT_EQ(defaults.stringForKey("APPSTORE_ID"), "12345");
  EXPECT_EQ(defaults.integerForKey("launches"), 3);
  EXPECT_TRUE(defaults.boolForKey("rated"));
  // A string made of digits can also be read as a number.
  EXPECT_EQ(defaults.integerForKey("APPSTORE_ID"), 12345);
  defaults.removeObjectForKey("rated");
  defaults.reload();
  EXPECT_FALSE(defaults.boolForKey("rated"));
  // Masks out the owner's bits: mode 0600 leaves nothing, while 0644 would leave the read bits of
  // group and others.
  auto perms = std::filesystem::status(dir / "UserDefaults.json").permissions();
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);

  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // reload.
  std::ofstream(dir / "UserDefaults.json") << "[not an object";
  defaults.reload();
  EXPECT_EQ(defaults.integerForKey("launches"), 0) << "an unreadable file starts empty";
}

TEST_F(FoundationStoresTest, StringsFilesAndTheMainTable) {
  auto table = parseStringsFile("/* c */ \"a\" = \"x\\\"y\";\n// line\n\"b\"=\"\\u4e2d\\n\";");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->at("a"), "x\"y");
  EXPECT_EQ(table->at("b"), "中\n");
  for (const char* bad : {"\"a\" = \"x\"", "\"a\" \"x\";", "\"a\" = \"\\u12\";", "a = b;"}) {
    EXPECT_FALSE(parseStringsFile(bad)) << bad;
  }
  std::ofstream(dir / "Localizable.strings") << "\"crv_ok\" = \"好\";";
  reloadStringTable();
  EXPECT_EQ(localizedString("crv_ok"), "好");
  // A key that is not in the table comes back as its own text.
  EXPECT_EQ(localizedString("crv_missing"), "crv_missing");
}

// A game started with a relative data folder (--writable out/walk) keeps
// pictures there, the platform's logo among them: they are drawn like any.
TEST_F(FoundationStoresTest, ADocumentsFolderGivenRelativeIsTakenFromTheWorkingFolder) {
  const std::filesystem::path working = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  Bundle::mainBundle().setDocumentsPath("data/walk/");
  const std::string documents = Bundle::mainBundle().documentsPath();
  // The working folder belongs to the whole process, so it is put back before any check. The copy
  // below then still lands in the scratch folder only because the path was made absolute.
  std::filesystem::current_path(working);
  EXPECT_EQ(documents, (dir / "data" / "walk").string());
  std::filesystem::copy_file(testsupport::fixturePath("images/rgba8.png"), documents + "/logo.png");
  EXPECT_NE(ImageCache::image(documents + "/logo.png").surface, nullptr);
  ImageCache::clear();
}

}  // namespace

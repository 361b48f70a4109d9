/*
 * Checks CCUserDefault, a singleton store that keeps typed values as text in an XML file. Setters
 * change only the document in memory; flush or a purge writes it out, and the next
 * sharedUserDefault reads it back. Tests move between these states by purging, replacing the file
 * by hand or moving its folder away. Since a purge writes, it has to come before the file is
 * removed or replaced. The last test stands outside the fixture and does its own cleaning.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "crane2d/CCDirector.h"
#include "crane2d/support/CCUserDefault.h"
#include "tests/crane2d/tilemaps/TestEnvironment.h"

using crane2d::CCUserDefault;

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// Every test starts without a singleton and without a file.
class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path is computed once, the first time: while the folder is there.
    CCUserDefault::getXMLFilePath();
    // The purge may write the file once more, so the removal has to follow it; the other way round
    // would leave values for the next test.
    CCUserDefault::purgeSharedUserDefault();
    std::filesystem::remove(path());
  }
  void TearDown() override {
    CCUserDefault::purgeSharedUserDefault();
    std::filesystem::remove(path());
  }
  static std::string path() { return writableFolder() + "/UserDefault.xml"; }
  static CCUserDefault* store() { return CCUserDefault::sharedUserDefault(); }
  // Writes out and drops the current store, then reads the file into a new one. Pointers from
  // earlier store() calls are dead after this.
  static CCUserDefault* reloaded() {
    CCUserDefault::purgeSharedUserDefault();
    return CCUserDefault::sharedUserDefault();
  }
};

TEST_F(UserDefaultTest, FirstRunCreatesAnEmptyRootAndEveryGetterGivesItsDefault) {
  EXPECT_EQ(CCUserDefault::getXMLFilePath(), path());
  CCUserDefault* first = store();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(store(), first);
  // The file is there as soon as the store is first made, with no flush.
  EXPECT_NE(readFile(path()).find("<userDefaultRoot/>"), std::string::npos) << readFile(path());
  EXPECT_TRUE(first->getBoolForKey("k", true));
  EXPECT_EQ(first->getIntegerForKey("k", 5), 5);
  EXPECT_EQ(first->getFloatForKey("k", 1.5f), 1.5f);
  // Each getter gets a default that differs from its type's zero value, so a plain zero or false
  // would be noticed.
  EXPECT_EQ(first->getDoubleForKey("k", 2.5), 2.5);
  EXPECT_EQ(first->getStringForKey("k", "d"), "d");
  EXPECT_EQ(first->getStringForKey("k"), "");
}

TEST_F(UserDefaultTest, ValuesAreStoredAsTextAndReadBackAfterAReload) {
  // Each case pairs a setter with the exact element expected in the file and a check of the value.
  // Floating-point values are written with six decimals, so 0.5 and -2.25 were taken: both come
  // back from the text unchanged and can be compared with ==.
  struct Case {
    const char* key;
    std::function<void(CCUserDefault*)> set;
    const char* stored;  // the element as the file holds it
    std::function<bool(CCUserDefault*)> readBack;
  };
  const Case cases[] = {
      {"level", [](CCUserDefault* u) { u->setIntegerForKey("level", 7); }, "<level>7</level>",
       [](CCUserDefault* u) { return u->getIntegerForKey("level", 0) == 7; }},
      {"speed", [](CCUserDefault* u) { u->setFloatForKey("speed", 0.5f); }, "<speed>0.500000</speed>",
       [](CCUserDefault* u) { return u->getFloatForKey("speed", 0) == 0.5f; }},
      {"ratio", [](CCUserDefault* u) { u->setDoubleForKey("ratio", -2.25); }, "<ratio>-2.250000</ratio>",
       [](CCUserDefault* u) { return u->getDoubleForKey("ratio", 0) == -2.25; }},
      {"sound", [](CCUserDefault* u) { u->setBoolForKey("sound", true); }, "<sound>true</sound>",
       [](CCUserDefault* u) { return u->getBoolForKey("sound", false); }},
      {"music", [](CCUserDefault* u) { u->setBoolForKey("music", false); }, "<music>false</music>",
       [](CCUserDefault* u) { return !u->getBoolForKey("music", true); }},
      {"name", [](CCUserDefault* u) { u->setStringForKey("name", "a<b & c>d"); }, "<name>a&lt;b &amp; c&gt;d</name>",
       [](CCUserDefault* u) { return u->getStringForKey("name") == "a<b & c>d"; }},
      {"text", [](CCUserDefault* u) { u->setStringForKey("text", "plain"); }, "<text>plain</text>",
       [](CCUserDefault* u) { return u->getStringForKey("text") == "plain"; }},
  };
  // All cases share one file that grows from case to case. Each key is new, so its element cannot
  // be in the file before its own flush.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    c.set(store());
    EXPECT_TRUE(c.readBack(store())) << "before the flush";
    // The value is already visible to getters, but the file on disk must not have it yet.
    EXPECT_EQ(readFile(path()).find(c.stored), std::string::npos) << "nothing is written before flush";
    store()->flush();
    EXPECT_NE(readFile(path()).find(c.stored), std::string::npos) << readFile(path());
    EXPECT_TRUE(c.readBack(reloaded())) << "after a purge and reload";
  }
  // An update replaces the text, markup characters and all.
  store()->setStringForKey("name", "x&y<z");
  EXPECT_EQ(store()->getStringForKey("name"), "x&y<z");
  EXPECT_EQ(reloaded()->getStringForKey("name"), "x&y<z") << "the purge flushes";
  store()->setIntegerForKey("level", 8);
  EXPECT_EQ(reloaded()->getIntegerForKey("level", 0), 8);
}

// The default is true for the first two keys, so false shows that the stored text was judged and
// not passed over. Neither other capitals nor a 1 will do.
TEST_F(UserDefaultTest, OnlyTheExactTextTrueIsTrue) {
  writeFile(path(), "<?xml version=\"1.0\"?><userDefaultRoot><a>TRUE</a><b>1</b><c>true</c></userDefaultRoot>");
  EXPECT_FALSE(store()->getBoolForKey("a", true));
  EXPECT_FALSE(store()->getBoolForKey("b", true));
  EXPECT_TRUE(store()->getBoolForKey("c", false));
}

// An element that exists counts as a stored value even without text. Both ways to write it in XML
// are tried, along with an empty string stored through the setter.
TEST_F(UserDefaultTest, AnEmptyElementReadsAsEmptyFalseAndZeroNotAsTheDefault) {
  writeFile(path(), "<?xml version=\"1.0\"?><userDefaultRoot><open></open><closed/></userDefaultRoot>");
  store()->setStringForKey("stored", "");
  for (const char* key : {"open", "closed", "stored"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store()->getStringForKey(key, "d"), "");
    EXPECT_FALSE(store()->getBoolForKey(key, true));
    EXPECT_EQ(store()->getIntegerForKey(key, 5), 0);
    EXPECT_EQ(store()->getFloatForKey(key, 1.5f), 0.0f);
    EXPECT_EQ(store()->getDoubleForKey(key, 2.5), 0.0);
  }
  EXPECT_EQ(reloaded()->getStringForKey("stored", "d"), "") << "an empty text survives a reload";
  EXPECT_EQ(store()->getStringForKey("missing", "d"), "d") << "only a missing key gives the default";
}

TEST_F(UserDefaultTest, AMalformedFileIsReadWithRecoveryAndWrittenWhole) {
  // The name element is never closed and the root's end tag is cut off, but the level before the
  // damage can still be read.
  writeFile(path(), "<?xml version=\"1.0\"?><userDefaultRoot><level>4</level><name>x</userDefaultRoot");
  EXPECT_EQ(store()->getIntegerForKey("level", 0), 4);
  store()->setIntegerForKey("coins", 3);
  store()->flush();
  // The purge makes the next store() read the file again, so the coins below come from disk and
  // not from memory.
  CCUserDefault::purgeSharedUserDefault();
  const std::string written = readFile(path());
  EXPECT_NE(written.find("<coins>3</coins>"), std::string::npos) << written;
  EXPECT_EQ(store()->getIntegerForKey("coins", 0), 3);

  // Purging first matters twice: its write would otherwise overwrite the text placed here, and a
  // living store would not read the file again.
  CCUserDefault::purgeSharedUserDefault();
  writeFile(path(), "\x01\x02 not xml at all");
  EXPECT_EQ(store()->getIntegerForKey("coins", -1), -1);
  store()->setIntegerForKey("coins", 2);
  EXPECT_EQ(reloaded()->getIntegerForKey("coins", 0), 2) << "an unreadable file is replaced by a readable one";
}

// Keys become element names, so an empty key, a leading digit, a space, markup or a slash would
// break the file or the lookup. Setters ignore such keys, and getters return the default.
TEST_F(UserDefaultTest, KeysThatAreNotXmlNamesAreRefused) {
  for (const char* key : {"", "1st", "a b", "a<b", "a/b"}) {
    SCOPED_TRACE(key);
    store()->setIntegerForKey(key, 1);
    store()->setStringForKey(key, "v");
    EXPECT_EQ(store()->getIntegerForKey(key, 9), 9);
    EXPECT_EQ(store()->getStringForKey(key, "d"), "d");
  }
  store()->setIntegerForKey(nullptr, 1);
  EXPECT_EQ(store()->getIntegerForKey(nullptr, 4), 4);
  store()->setIntegerForKey("ok", 1);
  store()->setIntegerForKey("text", 2);
  // The reload shows that none of the refused keys left a trace that stops the file from being
  // read.
  EXPECT_EQ(reloaded()->getIntegerForKey("ok", 0), 1) << "the file stays readable";
  EXPECT_EQ(store()->getIntegerForKey("text", 0), 2) << "keys match elements only";
}

// Saving must be all or nothing: after two kinds of failed flush the file still has its earlier
// content, byte for byte.
TEST_F(UserDefaultTest, AFailedWriteLeavesTheOldFileWhole) {
  store()->setIntegerForKey("level", 3);
  store()->flush();
  const std::string before = readFile(path());

  // A write cut short by the file-size limit (which binds root too).
  store()->setStringForKey("long", std::string(4000, 'x'));
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit limit = saved;
  // The 4000 characters set above cannot fit into 64 bytes, so the write has to fail partway. Only
  // the soft limit is lowered, which allows it to be raised again afterwards.
  limit.rlim_cur = 64;
  // By default this signal ends the process; ignored, it lets the write return an error that flush
  // can handle.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &limit);
  store()->flush();
  // The limit is lifted before the signal handler is put back and before anything is checked, so
  // that no other write of the test run meets it.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(readFile(path()), before);

  // A folder that is gone.
  const std::string moved = writableFolder() + "-moved";
  // Renaming takes the folder away while the cached path still points to it. It is moved back
  // before the file is read.
  std::filesystem::rename(writableFolder(), moved);
  store()->flush();
  std::filesystem::rename(moved, writableFolder());
  EXPECT_EQ(readFile(path()), before);
  // The folder holds nothing else, so any further entry would be a leftover of the two failed
  // writes.
  for (const auto& entry : std::filesystem::directory_iterator(writableFolder())) {
    EXPECT_EQ(entry.path().filename(), "UserDefault.xml") << "no temporary file is left";
  }
}

// With no folder to create the file in, the store still has to exist and keep values for as long
// as the process runs.
TEST_F(UserDefaultTest, WithoutAWritableFolderAnInMemoryDocumentServes) {
  const std::string moved = writableFolder() + "-moved";
  std::filesystem::rename(writableFolder(), moved);
  CCUserDefault* inMemory = store();
  ASSERT_NE(inMemory, nullptr);
  inMemory->setIntegerForKey("level", 6);
  EXPECT_EQ(inMemory->getIntegerForKey("level", 0), 6);
  // Purged while the folder is still away, so that its write also meets the missing folder and the
  // level does not reach the disk.
  CCUserDefault::purgeSharedUserDefault();
  std::filesystem::rename(moved, writableFolder());
}

// Ending the director exits the process, so that part runs in a child process and must end with
// code 0. The parent then reads the file the child left behind: the child's 42 was set but never
// flushed, so the parent gets the default 0.
TEST(UserDefaultDeathTest, EndingTheDirectorWritesNothing) {
  const std::string path = writableFolder() + "/UserDefault.xml";
  // No store may exist before the child starts, or it would work on old values; the file is
  // removed afterwards because the purge can write it.
  CCUserDefault::purgeSharedUserDefault();
  std::filesystem::remove(path);
  EXPECT_EXIT(
      {
        CCUserDefault::sharedUserDefault()->setIntegerForKey("best", 42);
        crane2d::CCDirector::sharedDirector()->end();
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("best", 0), 0) << "what was not flushed is not saved";
  CCUserDefault::purgeSharedUserDefault();
  std::filesystem::remove(path);
}

}  // namespace

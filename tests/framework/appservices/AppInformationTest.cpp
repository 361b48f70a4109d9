/*
 * Pins the behaviour of the settings object behind info(): run modes, default values and paths,
 * keys assembled from a word table, and request signatures. The fixture's SetUp resets that object
 * before each test, so a test sees only the values it sets itself on top of the defaults. Expected
 * keys and digests are computed here with KeyWordTable and PlatformTool, so the tests check which
 * inputs AppInformation picks and in what order it joins them, not the helpers' own arithmetic.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "tests/framework/appservices/AppServicesFixture.h"
#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/script_support/CCScriptSupport.h"
#include "framework/crypto/KeyWordTable.h"
#include "framework/crypto/PlatformTool.h"
#include "hostkit/foundation/UrlOpener.h"

using testsupport::AppServicesTest;

namespace {

// One row of the run-mode table: mode, platform and version go in, and the remaining fields are
// the state expected after setCurrentMode.
struct ModeCase {
  int mode;
  const char* platform;
  const char* version;
  const char* expectedVersion;
  bool searchReslib;
  bool customLoader;
  bool errorAlert;
  bool fastFlush;
};

}  // namespace

TEST_F(AppServicesTest, RunModeTable) {
  // Mode 1 replaces the given version by "dev", while modes 2 and 3 keep it. Mode 1 has two rows
  // because its custom loader flag depends on the platform: off for ios, on for android.
  const ModeCase cases[] = {
      {1, "ios", "x", "dev", false, false, true, true},
      {1, "android", "x", "dev", false, true, true, true},
      {2, "ios", "7", "7", true, true, true, true},
      {3, "ios", "12", "12", true, true, false, false},
  };
  for (const ModeCase& c : cases) {
    // Without a reset per row, a flag left over from the previous mode could satisfy the next
    // row's expectation.
    info()->resetForTests();
    // The platform has to be in place before setCurrentMode, which chooses the loader flag by it.
    info()->os_platform = c.platform;
    // Forced to false so that the true expected below can only come from setCurrentMode.
    info()->enable_gc = false;
    info()->setCurrentMode(c.mode, c.version);
    EXPECT_EQ(info()->mode, c.mode);
    EXPECT_EQ(info()->currentVersion, c.expectedVersion) << c.mode;
    EXPECT_TRUE(info()->enable_gc) << c.mode;
    EXPECT_EQ(info()->search_file_from_reslib, c.searchReslib) << c.mode;
    EXPECT_EQ(info()->enable_custom_lua_loader, c.customLoader) << c.mode << c.platform;
    EXPECT_EQ(info()->enable_lua_error_alert, c.errorAlert) << c.mode;
    EXPECT_EQ(info()->enable_log_fast_flush, c.fastFlush) << c.mode;
  }
}

TEST_F(AppServicesTest, OtherModesChangeOnlyModeAndVersion) {
  // Mode 3 first puts the flags in a known state, and enable_gc is then turned off by hand. If
  // mode 5 touched any of the flags checked below, the difference would show.
  info()->setCurrentMode(3, "12");
  info()->enable_gc = false;
  info()->setCurrentMode(5, "x");
  EXPECT_EQ(info()->mode, 5);
  EXPECT_EQ(info()->currentVersion, "x");
  EXPECT_FALSE(info()->enable_gc);
  EXPECT_TRUE(info()->search_file_from_reslib);
  EXPECT_TRUE(info()->enable_custom_lua_loader);
  EXPECT_FALSE(info()->enable_lua_error_alert);
}

TEST_F(AppServicesTest, DefaultsAndPaths) {
  EXPECT_EQ(info()->readonlyPath, bundlePath() + "/");
  EXPECT_EQ(info()->scriptPath, bundlePath() + "/script");
  EXPECT_EQ(info()->writeablePath, documentsPath() + "/");
  EXPECT_EQ(info()->settingFilename, documentsPath() + "/setting");
  EXPECT_EQ(info()->reslibFilename, documentsPath() + "/release/214/1992mansfortunesareaccordingtohispains");
  EXPECT_EQ(AppInformation::setting_not_exists, "_not_exists_");
  EXPECT_EQ(info()->getValue("APP_SDK_PLATFORM"), "quorla");
  EXPECT_EQ(info()->getValue("APP_PLATEFORM_SDK"), "quorla_37New");
  EXPECT_EQ(info()->getValue("APP_VERSION_CODE"), "4.4");
  EXPECT_EQ(info()->getValue("LOGO_NUM"), "0");
  // rfind with position 0 can match only at the very start, so a result of 0 means the value
  // begins with the prefix.
  EXPECT_EQ(info()->getValue("api_url").rfind("https://", 0), 0u);
  EXPECT_EQ(info()->error_submit_url.rfind("https://", 0), 0u);
  // An unknown key reads as an empty string, so getValue alone cannot tell a missing setting from
  // one stored empty.
  EXPECT_EQ(info()->getValue("no such key"), "");
  EXPECT_EQ(info()->mode, 1);
  EXPECT_EQ(info()->networkType, 1);
  EXPECT_FALSE(crane2d::CCFileUtils::getIsPopupNotify());

  info()->setValue("k", "v1");
  info()->setValue("k", "v2");
  EXPECT_EQ(info()->getValue("k"), "v2");
  info()->setOriginScreenWidthAndHeight(320, 480, 1.5f, 2);
  EXPECT_EQ(info()->originScreenHeight, 480);
  EXPECT_EQ(info()->originScaleX, 1.5f);
  info()->setNetworkType(3);
  EXPECT_EQ(info()->networkType, 3);
  EXPECT_EQ(info()->getBundleVersion(), hostkit::Bundle::mainBundle().infoValue("CFBundleVersion"));
  // The list of opened URLs is global, so it is emptied first to make the exact comparison hold.
  hostkit::clearOpenedURLs();
  info()->openURL("https://example.org/x");
  EXPECT_EQ(hostkit::openedURLs(), std::vector<std::string>{"https://example.org/x"});
}

TEST_F(AppServicesTest, KeysAreAssembledFromTheWordTableSetting) {
  const std::vector<uint32_t>& table = KeyWordTable::builtIn();
  ASSERT_EQ(table.size(), 256u);

  info()->setScreenColorParam(1, 255, 0, 0, 0);
  // Each colour component c gives two table indexes, c and c + 1, both reduced to 0..255. Here 255
  // gives 255 and 0, and each 0 gives 0 and 1.
  const int reply[8] = {255, 0, 0, 1, 0, 1, 0, 1};
  EXPECT_EQ(info()->get_key(1), KeyWordTable::assemble(table, reply));
  info()->setScreenColorParam(0, 256, 300, -1, 7);
  // The same rule on values outside the range: 256 gives 0, 1; 300 gives 44, 45; -1 gives 255, 0;
  // 7 gives 7, 8.
  const int request[8] = {0, 1, 44, 45, 255, 0, 7, 8};
  EXPECT_EQ(info()->get_key(0), KeyWordTable::assemble(table, request));
  // The largest index wraps like any other, without overflowing.
  info()->setScreenColorParam(0, 2147483647, -2147483647 - 1, 0, 0);
  const int extreme[8] = {255, 0, 0, 1, 0, 1, 0, 1};
  EXPECT_EQ(info()->get_key(0), KeyWordTable::assemble(table, extreme));
  info()->setScreenColorParam(0, 256, 300, -1, 7);
  std::string before = info()->get_key(0);
  info()->setScreenColorParam(2, 1, 2, 3, 4);  // ignored
  EXPECT_EQ(info()->get_key(0), before);
  EXPECT_EQ(info()->get_key(2), "");

  info()->setScreen1Param(0, 1, 2, 3, 4, 5, 6, 7);
  info()->setScreen2Param(0, 1, 2, 3, 4, 5, 6, 7);
  // generate_key XORs the words picked by the two index lists, so equal lists cancel to zero.
  // Eight words of four bytes make the 32 bytes.
  EXPECT_EQ(info()->generate_key(), std::string(32, '\0'));  // a list combined with itself
  info()->setScreen2Param(8, 9, 10, 11, 12, 13, 14, 15);
  std::string key = info()->generate_key();
  ASSERT_EQ(key.size(), 32u);
  // Words are written low byte first: key[0] is the lowest byte of the first word and key[3] its
  // highest.
  EXPECT_EQ(static_cast<unsigned char>(key[0]), ((table[0] ^ table[8]) & 0xff));
  EXPECT_EQ(static_cast<unsigned char>(key[3]), ((table[0] ^ table[8]) >> 24));

  // The table is a setting: a replacement changes the keys, a malformed one is ignored.
  std::string words;
  // The decimal digits of i + 1 are read back as hex, so entry 0 is 0x1, entry 8 is 0x9 and entry
  // 9 is 0x10. Commas and spaces alternate to show that both separate words.
  for (int i = 0; i < 256; ++i) words += "0x" + std::to_string(i + 1) + (i % 2 ? " " : ",");
  info()->setValue("key_word_table", words);
  std::string replaced = info()->generate_key();
  EXPECT_NE(replaced, key);
  EXPECT_EQ(replaced.substr(0, 4), std::string("\x08\0\0\0", 4));  // 0x1 ^ 0x9
  info()->setValue("key_word_table", "0x1 0x2");
  // Two words do not make a table of 256. The key equals the first one, so the built-in table is
  // used again, not the replacement set before.
  EXPECT_EQ(info()->generate_key(), key);
}

TEST_F(AppServicesTest, SignatureByMd5) {
  info()->setValue("s_m_", "1");
  // With "s_m_" at "1" the signature is the MD5 of the text with the key appended directly,
  // without a separator.
  EXPECT_EQ(info()->getSignature("a=1&b=2", "secret"), PlatformTool::md5sum("a=1&b=2secret"));
  info()->setValue("s_k_", "other");
  // A stored "s_k_" takes the place of the key passed by the caller.
  EXPECT_EQ(info()->getSignature("t", "secret"), PlatformTool::md5sum("tother"));
  info()->setValue("_render_type", "render_key");
  info()->setValue("render_key", "third");
  // "_render_type" holds the name of another setting, and that setting's value is the key. It wins
  // over "s_k_", which is still set to "other".
  EXPECT_EQ(info()->getSignature("t", "secret"), PlatformTool::md5sum("tthird"));
  info()->setValue("s_m_", "2");
  info()->setValue("_render_method", "method_key");
  info()->setValue("method_key", "1");
  // "_render_method" works by the same indirection for the method: it leads to "1", so MD5 is used
  // although "s_m_" now says "2".
  EXPECT_EQ(info()->getSignature("t", "secret"), PlatformTool::md5sum("tthird"));
}

TEST_F(AppServicesTest, SignatureByScriptWithoutAnEngineGivesTheStoredValue) {
  // A precondition: with a script engine registered, method "2" would not be limited to the stored
  // value.
  ASSERT_EQ(crane2d::CCScriptEngineManager::sharedManager()->getScriptEngine(), nullptr);
  info()->setValue("s_m_", "2");
  info()->setValue("signature", "from script");
  EXPECT_EQ(info()->getSignature("payload", "k"), "from script");
  // The text to sign is left under "s_p_" even when no engine is there to read it.
  EXPECT_EQ(info()->getValue("s_p_"), "payload");
}

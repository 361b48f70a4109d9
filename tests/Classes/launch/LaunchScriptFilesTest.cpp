// requireFile and decryptFile on the launched application (a development
// build: plain files read from the fixture folder).
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/AppDelegate.h"
#include "framework/head/AppInformation.h"
#include "hostkit/ui/alerts/AlertRecord.h"
#include "tests/support/ios/LaunchFixture.h"

using testsupport::LaunchFixture;

namespace {

int callRequireFile(lua_State* L) {
  requireFile(lua_tostring(L, 1), lua_tostring(L, 2));
  return 0;
}

// A stored file's compressed form: zlib stream, then the length (LE32).
std::string compressedForm(const std::string& text) {
  uLongf size = compressBound(text.size());
  std::string stream(size, '\0');
  compress(reinterpret_cast<Bytef*>(&stream[0]), &size, reinterpret_cast<const Bytef*>(text.data()),
           text.size());
  stream.resize(size);
  const uint32_t length = static_cast<uint32_t>(text.size());
  for (int i = 0; i < 4; ++i) stream += static_cast<char>((length >> (8 * i)) & 0xFF);
  return stream;
}

TEST(RequireFile, RunsAScriptSkipsAMissingOneAndReportsOneThatDoesNotLoad) {
  LaunchFixture app("iphone-retina");
  app.launch();
  lua_register(app.L(), "requireFileForTest", callRequireFile);
  hostkit::clearPresentedAlerts();

  EXPECT_EQ(app.text("select(2, pcall(requireFileForTest, 'scripts/required_ok.lua', 'script'))"),
            "<nil>");
  EXPECT_EQ(app.number("requiredOkRuns"), 1);
  EXPECT_TRUE(hostkit::presentedAlerts().empty());

  // A file that cannot be read is logged and skipped: the caller goes on.
  EXPECT_EQ(app.text("tostring(pcall(function() requireFileForTest('scripts/missing.lua', 'script'); "
                     "afterMissing = true end))"),
            "true");
  EXPECT_EQ(app.text("tostring(afterMissing)"), "true");
  EXPECT_TRUE(hostkit::presentedAlerts().empty());

  // One that does not load or does not decipher: an alert, then a Lua error.
  AppInformation* info = AppInformation::getInstance();
  const std::string plain = info->getValue("enable_asset_encrypt");
  const struct {
    const char* name;
    const char* encrypt;
  } failures[] = {
      {"scripts/required_broken.lua", plain.c_str()},
      {"scripts/required_ok.lua", "1"},  // plain text is no cipher text
  };
  for (const auto& f : failures) {
    info->setValue("enable_asset_encrypt", f.encrypt);
    const std::string call = std::string("pcall(requireFileForTest, '") + f.name + "', 'script')";
    EXPECT_EQ(app.text("tostring((" + call + "))"), "false") << f.name;
    hostkit::clearPresentedAlerts();
    const std::string error = app.text("select(2, " + call + ")");
    EXPECT_EQ(error.rfind("error loading module", 0), 0u) << error;
    EXPECT_NE(error.find(f.name), std::string::npos) << error;
    const auto& alerts = hostkit::presentedAlerts();
    ASSERT_EQ(alerts.size(), 1u) << f.name;
    EXPECT_EQ(alerts[0].title, "Notification");
    EXPECT_EQ(alerts[0].message, std::string("requireFile file(") + f.name + ") failed!");
    hostkit::clearPresentedAlerts();
  }
  info->setValue("enable_asset_encrypt", plain);
}

TEST(DecryptFile, AnswersTheInflatedTextElseTheCopiedTextElseNothing) {
  LaunchFixture app("iphone-retina");
  app.launch();
  AppInformation* info = AppInformation::getInstance();
  const std::filesystem::path file = app.writable() / "stored.bin";

  struct Case {
    const char* name;
    const char* encrypt;
    const char* compress;
    std::string bytes;
    std::string expected;
  };
  const Case cases[] = {
      {"compressed", "0", "1", compressedForm("print('hi')"), "print('hi')"},
      // A text that does not inflate is answered as it was copied.
      {"not a zlib stream", "0", "1", "plain text, never compressed", "plain text, never compressed"},
      {"plain, cut at a zero byte", "0", "0", std::string("abc\0def", 7), "abc"},
      // 20 bytes cannot be a cipher text (IV plus whole blocks).
      {"not decipherable", "1", "1", std::string(20, 'x'), ""},
      {"not decipherable, not compressed", "1", "0", std::string(20, 'x'), ""},
  };
  for (const Case& c : cases) {
    info->setValue("enable_asset_encrypt", c.encrypt);
    info->setValue("enable_asset_compress", c.compress);
    { std::ofstream(file, std::ios::binary) << c.bytes; }
    EXPECT_EQ(decryptFile(file.string().c_str()), c.expected) << c.name;
  }
  EXPECT_EQ(decryptFile((app.writable() / "absent.bin").string().c_str()), "");
  EXPECT_EQ(decryptFile(nullptr), "");
}

}  // namespace

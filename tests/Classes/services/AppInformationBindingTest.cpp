/*
 * Drives the application-information service and a few global helper functions from Lua chunks,
 * which check results with assert as a game script would see them. The fixture resets the service
 * before each test, so a chunk can rely on settings being absent until it stores them. Effects
 * that a chunk does not look at, such as the opened URL and the text in the debug log, are read
 * back in C++ after the chunk has run.
 */
#include <gtest/gtest.h>

#include "framework/head/AppInformation.h"
#include "hostkit/foundation/UrlOpener.h"
#include "tests/Classes/services/ServiceBindingFixture.h"

namespace {

using AppInformationBindingTest = ServiceBindingTest;

// Text references come back after the result, in argument order.
TEST_F(AppInformationBindingTest, SettingsReturnTheirTextsAsExtraResults) {
  // A method with no result of its own hands back only its texts, so setValue("k", "v") gives "k",
  // "v", while getValue("never") gives the value first and then the key. getSignature is the
  // exception: it takes two texts and returns one value.
  run(R"(
    local info = AppInformation:getInstance()
    assert(info == AppInformation:getInstance())
    local value, key = info:getValue("never")
    assert(value == "" and key == "never")
    local k, v = info:setValue("k", "v")
    assert(k == "k" and v == "v" and info:getValue("k") == "v")
    info:setValue("5", "five")
    assert(info:getValue(5) == "five", "a number is taken as its text")
    assert(info:init() == 0 and info.mode == 3, "init runs in mode 3")
    local missing, name = info:getAppSetting("nothing stored")
    assert(missing == AppInformation.setting_not_exists and missing == "_not_exists_" and name == "nothing stored")
    info:setAppSetting("stored", "yes")
    assert(info:getAppSetting("stored") == "yes")
    assert(info:getPersistentSetting("absent") == "")
    info:setPersistentSetting("kept", "secret")
    assert(info:getPersistentSetting("kept") == "secret")
    assert(type(info:getSignature("text", "key")) == "string" and select("#", info:getSignature("t", "k")) == 1)
  )");
}

TEST_F(AppInformationBindingTest, FormsAndFields) {
  // The number of results shows which form ran: one name gives two values, a name and a type give
  // three. Field writes convert: 2.9 is cut to 2, nil becomes false and 77 becomes "77". The write
  // to setting_not_exists sits in pcall, so the check holds whether the write raises or is
  // ignored.
  run(R"(
    local info = AppInformation:getInstance()
    local a = {info:getRealFileName("x.png")}
    local b = {info:getRealFileName("y.lua", "script")}
    assert(#a == 2 and a[2] == "x.png" and #b == 3 and b[3] == "script")
    local c = {info:getRealFileNameInDevMode("z.png", "asset")}
    assert(#c == 3 and c[1] == info.readonlyPath .. "/z.png", c[1])
    assert(info:getFileLogger() == info:getFileLogger("default"))
    assert(tolua.type(info:getFileLogger()) == "VLFileLogger")
    local logger, name = info:getFileLogger("named")
    assert(name == "named" and logger ~= info:getFileLogger())
    info.mode = 2.9
    assert(info.mode == 2)
    info.is_win32 = true
    info.is_win32 = nil
    assert(info.is_win32 == false)
    info.app_channel_id = 77
    assert(info.app_channel_id == "77")
    info:setOriginScreenWidthAndHeight(640, 960, 0.5, 0.5)
    assert(info.originScreenWidth == 640 and info.originScaleY == 0.5)
    pcall(function() info.setting_not_exists = "x" end)
    assert(info:getAppSetting("nothing") == "_not_exists_", "the service's text is read-only")
    assert(AppInformation:getBundleVersion() == info:getBundleVersion())
    local version = info:setCurrentMode(1, "2.0")
    assert(version == "2.0" and info.mode == 1)
    info:openURL("https://example.invalid/page?a=1")
    assert(not pcall(info.getValue, nil, "k"), "a method on nil raises")
    assert(not pcall(AppInformation.getValue, "k"), "a dot instead of a colon raises")
  )");
  // The list is asserted non-empty first, since back() on an empty vector is undefined.
  const auto opened = hostkit::openedURLs();
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), "https://example.invalid/page?a=1");
}

// Script text reaches the log file verbatim, never read as a format.
TEST_F(AppInformationBindingTest, FileDebugLogTakesTextAsData) {
  // The texts carry %s, %n and %d with no arguments behind them, so any formatting on the way
  // would change them or read arguments that do not exist.
  run(R"(
    assert(AppInformation:fileDebugLog("on the class %s%n%x") == "on the class %s%n%x")
    AppInformation:getInstance():fileDebugLog("on the instance %d")
  )");
  // The "]" before and the line break after the text pin it as the complete rest of its log line.
  const std::string text = debugLog();
  EXPECT_NE(text.find("]on the class %s%n%x\n"), std::string::npos) << text;
  EXPECT_NE(text.find("]on the instance %d\n"), std::string::npos) << text;
}

TEST_F(AppInformationBindingTest, ValueMakersAndHostFunctions) {
  // The first point given to createBezierConfig is the end position, followed by the two control
  // points. getCFUUID repeats the same 36-character id, and decryptFile answers a missing file
  // with an empty string.
  run(R"(
    local blend = createBlendFunc(1, 771)
    assert(tolua.type(blend) == "ccBlendFunc" and blend.src == 1 and blend.dst == 771)
    local config = createBezierConfig(CCPoint(1, 2), CCPoint(3, 4), CCPoint(5, 6))
    assert(config.endPosition.x == 1 and config.controlPoint_1.y == 4 and config.controlPoint_2.x == 5)
    local id = getCFUUID()
    assert(#id == 36 and getCFUUID() == id, id)
    assert(decryptFile(SCRATCH .. "missing") == "")
    assert(APP_RELEASE_MODE == 3 and APP_NETWORK_3G == 3 and VL_LOG_ERROR == 4 and VLAlignCenter == 33)
  )");
}

}  // namespace

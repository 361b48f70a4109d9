/*
 * Checks the smaller bound services from Lua: file helpers, random numbers, clock, command line,
 * notifications, file loggers, socket messages and task lookups. Each chunk asserts on results and
 * on who owns an object, and works in the scratch folder under SCRATCH. Where a logger writes a
 * file, the C++ side reads that file afterwards. Much of the logger part is about lifetime: which
 * loggers a script may delete and which file handle a logger accepts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/head/AppInformation.h"
#include "tests/Classes/services/ServiceBindingFixture.h"
#include "tests/support/hostkit/Files.h"

namespace {

using AppServiceBindingTest = ServiceBindingTest;

TEST_F(AppServiceBindingTest, FileExistsAnswersWithItsCodes) {
  m_scratch.write("one", "x");
  m_scratch.write("ten", "0123456789");
  // Each row is name, size, hash, expected code. With size 5, the 1-byte file gives -2 and the
  // 10-byte file gives its real size, 10; a wrong hash gives -3, and an empty hash counts as none.
  // The "and ... or" choice works because every number, even 0, is true in Lua. After the copy
  // with flag 1, asking for size 1 gives 1; had the old 10 bytes stayed, it would give 10.
  run(R"(
    local md5 = PlatformTool:md5sum("0123456789")
    local cases = {
      {"missing", nil, nil, -4}, {"ten", nil, nil, 1}, {"one", 5, nil, -2}, {"ten", 5, nil, 10},
      {"ten", 10, "00000000000000000000000000000000", -3}, {"ten", 10, md5, 1}, {"ten", 10, "", 1},
    }
    for _, c in ipairs(cases) do
      local got = c[2] and VLFileUtils:fileExists(SCRATCH .. c[1], c[2], c[3]) or VLFileUtils:fileExists(SCRATCH .. c[1])
      assert(got == c[4], c[1] .. " " .. tostring(c[2]) .. ": " .. got)
    end
    assert(VLFileUtils:createDirectoryIfNotExits(SCRATCH .. "a/b/c") == 0)
    assert(VLFileUtils:copyFile(SCRATCH .. "missing", SCRATCH .. "copy", 1) == -1, "a failed copy is -1")
    assert(VLFileUtils:copyFile(SCRATCH .. "ten", SCRATCH .. "a/copy", 0) == 0)
    assert(VLFileUtils:copyFile(SCRATCH .. "one", SCRATCH .. "a/copy", 1) == 0)
    assert(VLFileUtils:fileExists(SCRATCH .. "a/copy", 1) == 1)
    assert(VLFileUtils:removeDirectory(SCRATCH .. "a") == 0)
    assert(VLFileUtils:fileExists(SCRATCH .. "a/copy") == -4)
  )");
}

TEST_F(AppServiceBindingTest, SmallUtilities) {
  // Both ends of the random range can be drawn, so (3, 3) leaves only 3. sedRand returns the seed
  // it used, and 0 means the current time. The clock checks allow some slack because os.time drops
  // the fraction of a second and a tick can fall between two calls.
  run(R"(
    for _ = 1, 20 do assert(VLRandomUtils:getRandom(3, 3) == 3) end
    local seed = VLRandomUtils:sedRand(0)
    assert(math.abs(seed - os.time()) <= 2, "seeded with the time: " .. seed)
    assert(VLRandomUtils:sedRand(42) == 42)
    assert(math.abs(VLMSUtils:getMillisecond() - os.time() * 1000) < 3000)
    assert(CmdLinePars:getCmdLineParAt(100000) == "" and CmdLinePars:getCmdLineParAt(-1) == "")
    assert(CmdLinePars:getCmdLineParCount() >= 0)
    local manager = VLNotificationManager:instance()
    assert(manager == VLNotificationManager:instance())
    manager:addNotification(60)
    manager:addNotification(5, "body", 3, "open")
    assert(tolua.type(manager:getNotifications()) == "vector<VLNotification*>")
  )");
}

// Lines below the level are dropped, texts are data and come back.
TEST_F(AppServiceBindingTest, FileLoggersWriteTheirLevelsAndTakeTextAsData) {
  // Level 2 drops debug lines but lets info through, and a dropped call still returns its text.
  // Fast flush matters because the file is read while the logger may not have been collected yet.
  // Assigning m_log_filename changes only the name that is reported; the open file stays in use.
  run(R"(
    local logger = VLFileLogger()
    assert(logger.m_level == 1 and logger.m_file_handler == nil and logger.m_enable_fast_flush == false)
    assert(logger:setFileName(SCRATCH .. "a.log") == SCRATCH .. "a.log" and logger:getFileName() == SCRATCH .. "a.log")
    logger:setFastFlush(true)
    logger.m_level = 2
    assert(logger:debug("hidden %s") == "hidden %s")
    assert(logger:info("100%s%n%x") == "100%s%n%x")
    assert(logger:emit(4, "four") == "four")
    logger.m_log_filename = SCRATCH .. "renamed.log"
    assert(logger:getFileName() == SCRATCH .. "renamed.log")
    logger:warning("still the first file")
  )");
  const std::string text = testsupport::readFile(m_scratch.path("a.log"));
  EXPECT_EQ(text.find("hidden"), std::string::npos);
  EXPECT_NE(text.find("[INFO]100%s%n%x\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[ERROR]four\n"), std::string::npos) << text;
  EXPECT_NE(text.find("still the first file"), std::string::npos) << text;
  // Only setFileName opens a file, so the new name never reached the disk.
  EXPECT_FALSE(std::filesystem::exists(m_scratch.path("renamed.log")));

  // A second setFileName closes the first file and empties the new one.
  m_scratch.write("b.log", "old text");
  // Opening a.log again may empty it, so its text was read into a string above.
  run(R"(
    local logger = VLFileLogger:new_local()
    logger:setFileName(SCRATCH .. "a.log")
    logger:setFileName(SCRATCH .. "b.log")
    logger:setFastFlush(true)
    logger:error("new")
  )");
  EXPECT_EQ(testsupport::readFile(m_scratch.path("b.log")).find("old text"), std::string::npos);
}

// Each logger closes the file it holds, so none may take another's.
TEST_F(AppServiceBindingTest, AFileHandleStaysWithItsLogger) {
  // The script tries to give a the handle of b twice, once while it is open and once after b has
  // closed it, and a keeps its own handle both times. The collections at the end destroy both
  // loggers; a shared handle would be closed twice there. Lua runs a userdata's finalizer in one
  // collection and frees its memory in a later one, hence two calls.
  run(R"(
    local a, b = VLFileLogger(), VLFileLogger()
    a:setFileName(SCRATCH .. "a.log")
    b:setFileName(SCRATCH .. "b.log")
    local fileOfB = b.m_file_handler
    assert(tolua.type(fileOfB) == "FILE")
    a.m_file_handler = fileOfB
    assert(a.m_file_handler ~= fileOfB, "refused")
    b.m_file_handler = nil
    assert(b.m_file_handler == nil)
    a.m_file_handler = fileOfB
    assert(a.m_file_handler ~= nil and a.m_file_handler ~= fileOfB, "a closed file is refused too")
    a = nil b = nil collectgarbage() collectgarbage()
  )");
  EXPECT_TRUE(log.contains("m_file_handler refused"));
}

// The refusal is logged through the engine log.
TEST_F(AppServiceBindingTest, DeleteRefusesTheServicesLoggersAndLeavesADestroyedValue) {
  // The service still holds the logger named "kept", so delete leaves it working. A logger the
  // script made is really destroyed: its Lua value stays but is rejected as self, and collecting
  // it afterwards must not destroy the object again. VLFileLogger:new() is not owned by Lua, so it
  // needs the explicit delete.
  run(R"(
    local kept = AppInformation:getInstance():getFileLogger("kept")
    kept:delete()
    assert(kept:info("still alive") == "still alive")
    local own = VLFileLogger()
    own:setFileName(SCRATCH .. "own.log")
    own:delete()
    local ok, err = pcall(own.info, own, "gone")
    assert(not ok and err:find("VLLogger"), err)
    own = nil collectgarbage() collectgarbage()
    local plain = VLFileLogger:new()
    plain:delete()
  )");
}

TEST_F(AppServiceBindingTest, SocketMessagesAreEngineObjectsWithoutCCObjectsFunctions) {
  // Without a connection the client has no message to give and nothing to run, so the calls answer
  // nil or false instead of raising. Assigning 3.9 to type stores 3.
  run(R"(
    local message = SocketMessage()
    assert(message.str == "" and message.type == 0 and message.hasValue == false)
    message.str, message.type = "text", 3.9
    assert(message.str == "text" and message.type == 3)
    assert(message.retain == nil and message.release == nil)
    local client = VLSocketClient:getInstance()
    assert(client == VLSocketClient:getInstance())
    assert(client:getFirstMessageInLua() == nil, "the queue is empty")
    assert(client:isConnected() == false and client:runWithOutThread() == false)
  )");
}

// Task lookups for ids no task has.
TEST_F(AppServiceBindingTest, UnknownTaskIdsGiveTheServicesFailureValues) {
  // Lookups that return a number answer -1 and lookups that return text answer nil. The post task
  // is never given to the manager; only the two texts handed back by addField are checked.
  run(R"(
    local manager = CommunicationManager:instance()
    assert(manager:getFinishedTaskID() == -1)
    assert(manager:getFinishedTaskStatus(987654) == -1)
    assert(manager:getJsonTaskResponse(987654) == nil and manager:getTaskCURLErrorMessage(987654) == nil)
    local name, value = PostCommunicationTask("http://127.0.0.1:9/"):addField("name", "value")
    assert(name == "name" and value == "value")
  )");
}

}  // namespace

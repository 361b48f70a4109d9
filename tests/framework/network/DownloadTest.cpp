// Downloads against the scripted HTTP peer: the target file is replaced only
// by a complete, successful transfer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/network/CommunicationManager.h"
#include "framework/network/FileCommunicationTask.h"
#include "tests/framework/network/TaskWaiter.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/HttpPeer.h"

using testsupport::TaskWaiter;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::HttpPeer;
using testsupport::readFile;

// Gives each test its own folder and scripted peer, so a test can judge a download by the status,
// by the target's content and by what else lies in the folder.
class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing::TempDir() + "downloads-" + testing::UnitTest::GetInstance()->current_test_info()->name();
    // Leftovers of an earlier run would spoil the entry counts in the tests, so the folder starts
    // empty.
    fs::remove_all(dir);
    fs::create_directories(dir);
    target = dir + "/asset.bin";
    peer = std::make_unique<HttpPeer>(json{
        {"/file", {{"body", "new content"}}},
        {"/missing", {{"status", 404}, {"body", "no such file"}}},
        {"/broken", {{"status", 500}, {"body", "server fault"}}},
        {"/first", {{"redirect", "/second"}, {"status", 301}}},
        {"/second", {{"redirect", "/file"}}},
        {"/nowhere", {{"redirect", "ftp://127.0.0.1/file"}}},
        {"/slow", {{"delay_ms", 1500}, {"body", "late"}}},
    });
    ASSERT_TRUE(peer->started());
  }

  // Downloads over an existing file; returns the status.
  int download(const std::string& path, int timeoutMs = -1) {
    // The unnamed stream closes at the end of this statement, so the old content is on disk before
    // the task starts.
    std::ofstream(target) << "old content";
    auto* task = new FileCommunicationTask(target.c_str(), peer->url(path).c_str());
    if (timeoutMs >= 0) task->setTimeout(timeoutMs);
    // The id is read before the task is handed over; from then on the task is reached only through
    // it.
    int id = task->getID();
    CommunicationManager::instance()->addTask(task);
    EXPECT_TRUE(waiter.waitFor(id)) << path;
    int status = CommunicationManager::instance()->getFinishedTaskStatus(id);
    // A file task answers with its target path, on failure as well as on success.
    EXPECT_EQ(CommunicationManager::instance()->getJsonTaskResponse(id), target);
    if (status != 0) {
      EXPECT_STRNE(CommunicationManager::instance()->getTaskCURLErrorMessage(id), "") << path;
    }
    // Status, response and error text are looked up by id, so they are read before the finished
    // task is removed.
    CommunicationManager::instance()->removeFinishedTask(id);
    return status;
  }

  std::string dir;
  std::string target;
  std::unique_ptr<HttpPeer> peer;
  TaskWaiter waiter;
};

TEST_F(DownloadTest, OnlyASuccessfulTransferReplacesTheFile) {
  struct Case {
    const char* path;
    int status;
    const char* content;
  };
  // Transfer errors are reported as 3000 plus the libcurl code: an HTTP error status such as 404
  // or 500 gives 3000 + 22 = 3022, and the redirect to ftp gives 3000 + 1 = 3001.
  const Case cases[] = {
      {"/file", 0, "new content"},
      {"/first", 0, "new content"},  // a chain of two redirects
      {"/missing", 3000 + CURLE_HTTP_RETURNED_ERROR, "old content"},
      {"/broken", 3000 + CURLE_HTTP_RETURNED_ERROR, "old content"},
      {"/nowhere", 3000 + CURLE_UNSUPPORTED_PROTOCOL, "old content"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(download(c.path), c.status) << c.path;
    EXPECT_EQ(readFile(target), c.content) << c.path;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << c.path;  // no temporary left
  }
}

TEST_F(DownloadTest, TimeOutLeavesTheFile) {
  // The 200 ms limit runs out well before the peer's 1500 ms delay, giving 3000 + 28 = 3028.
  EXPECT_EQ(download("/slow", 200), 3000 + CURLE_OPERATION_TIMEDOUT);
  EXPECT_EQ(readFile(target), "old content");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// The target's folder does not exist, so opening the file fails before any transfer: the status is
// a bare 1, without the 3000 offset, and the peer sees no request.
TEST_F(DownloadTest, UnwritableTemporaryFileIsNotStarted) {
  std::string unreachable = dir + "/no-such-folder/asset.bin";
  // Capturing starts before the task is added, so that the message cannot be printed too early to
  // be seen.
  testing::internal::CaptureStdout();
  int id = CommunicationManager::instance()->addFileTask(unreachable.c_str(), peer->url("/file").c_str(), 1);
  ASSERT_TRUE(waiter.waitFor(id));
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(CommunicationManager::instance()->getFinishedTaskStatus(id), 1);
  // Searching backwards from position 0 can match only at the start, so this checks a prefix and
  // leaves the rest of the temporary file's name open.
  EXPECT_EQ(printed.rfind("ERROR: can not open file for write, [" + unreachable + ".", 0), 0u) << printed;
  EXPECT_TRUE(peer->requests().empty());
  CommunicationManager::instance()->removeFinishedTask(id);
}

}  // namespace

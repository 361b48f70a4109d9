// The task queue against the scripted HTTP peer on loopback.
#include "framework/network/CommunicationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <string>

#include "framework/network/FileCommunicationTask.h"
#include "framework/network/JsonCommunicationTask.h"
#include "framework/network/PostCommunicationTask.h"
#include "framework/network/UploadCommunicationTask.h"
#include "tests/framework/network/TaskWaiter.h"
#include "tests/support/hostkit/HttpPeer.h"

using testsupport::HttpPeer;
using testsupport::TaskWaiter;

namespace {

using nlohmann::json;

// One manager serves all the tests, so a finished task that is not removed would still be there
// for the next one. That is why the tests remove what they wait for.
CommunicationManager* manager() {
  return CommunicationManager::instance();
}

// The threadsafe style starts the program afresh for the child, where the id counter has not moved
// yet. A plain fork would inherit the ids already used by earlier tests. The child reports through
// its exit code.
TEST(CommunicationTaskIds, FirstTaskOfTheProcessIsOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        JsonCommunicationTask first("{}", "http://127.0.0.1/");
        std::exit(first.getID() == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// All kinds draw from one counter when they are constructed, whether or not they are queued. With
// n for the first, file gets n + 1, post n + 2, the queued upload n + 3 and the last one n + 4.
// The queued upload is bound to fail, but it still finishes and has to be collected.
TEST(CommunicationTaskIds, EveryKindTakesTheNextId) {
  JsonCommunicationTask json("{}", "http://127.0.0.1/");
  FileCommunicationTask file("/tmp/x", "http://127.0.0.1/");
  PostCommunicationTask post("http://127.0.0.1/");
  manager()->uploadFile("/nonexistent/upload", "http://127.0.0.1:1/");
  UploadCommunicationTask upload("/tmp/x", "http://127.0.0.1/");
  EXPECT_EQ(file.getID(), json.getID() + 1);
  EXPECT_EQ(post.getID(), json.getID() + 2);
  EXPECT_EQ(upload.getID(), json.getID() + 4);  // the queued upload took one
  TaskWaiter waiter;
  ASSERT_TRUE(waiter.waitFor(json.getID() + 3));
  manager()->removeFinishedTask(json.getID() + 3);
}

TEST(CommunicationTaskIds, KindsHaveTheirDefaults) {
  struct Case {
    const char* kind;
    int channel;
    int timeout;
  };
  JsonCommunicationTask json("{}", "u");
  FileCommunicationTask file("p", "u");
  PostCommunicationTask post("u");
  UploadCommunicationTask upload("p", "u");
  // The order must match the table below, since both are read with the same index.
  const CommunicationTask* tasks[] = {&json, &file, &post, &upload};
  const Case cases[] = {{"json", 0, 30000}, {"file", 1, 100000}, {"post", 2, 30000}, {"upload", 2, 30000}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tasks[i]->getChannel(), cases[i].channel) << cases[i].kind;
    EXPECT_EQ(tasks[i]->getTimeout(), cases[i].timeout) << cases[i].kind;
    EXPECT_EQ(tasks[i]->getStatus(), 0) << cases[i].kind;
    EXPECT_STREQ(tasks[i]->getErrorMessage(), "") << cases[i].kind;
  }
}

// Unknown ids are answered with -1 or null, and removing one does nothing. The worker id of 0
// holds only while no earlier test has left work running.
TEST(CommunicationManager, UnknownIdsAndAnEmptyQueue) {
  EXPECT_EQ(manager()->getFinishedTaskID(), -1);
  EXPECT_EQ(manager()->getFinishedTaskStatus(999999), -1);
  EXPECT_EQ(manager()->getJsonTaskResponse(999999), nullptr);
  EXPECT_EQ(manager()->getTaskCURLErrorMessage(999999), nullptr);
  manager()->removeFinishedTask(999999);
  EXPECT_EQ(manager()->getFreeWorkerID(), 0);
}

class QueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A new peer for each test means that its list of requests starts empty, so tests can count
    // requests exactly.
    peer = std::make_unique<HttpPeer>(json{
        {"/ok", {{"body", "{\"ok\":true}"}}},
        {"/missing", {{"status", 404}, {"body", "no such page"}}},
        {"/broken", {{"status", 500}, {"body", "server fault"}}},
        {"/slow", {{"delay_ms", 1500}, {"body", "late"}}},
        {"/echo", {{"echo", true}}},
    });
    ASSERT_TRUE(peer->started());
  }

  // Runs one JSON task to the end; returns its id.
  int runJson(const std::string& path, int timeoutMs = -1, int channel = 0) {
    int id = manager()->addJsonTaskWithTimeout("{\"q\":1}", peer->url(path).c_str(), timeoutMs, channel);
    EXPECT_TRUE(waiter.waitFor(id)) << path;
    return id;
  }

  std::unique_ptr<HttpPeer> peer;
  TaskWaiter waiter;
};

// Status 0 means that the exchange itself went through. A 404 or 500 also gives 0 with the
// server's text as reply, so callers must look at the body to notice an error page.
TEST_F(QueueTest, HttpStatusOfAJsonReplyIsNotExamined) {
  struct Case {
    const char* path;
    const char* reply;
  };
  const Case cases[] = {{"/ok", "{\"ok\":true}"}, {"/missing", "no such page"}, {"/broken", "server fault"}};
  for (const Case& c : cases) {
    int id = runJson(c.path);
    EXPECT_EQ(manager()->getFinishedTaskStatus(id), 0) << c.path;
    EXPECT_STREQ(manager()->getJsonTaskResponse(id), c.reply) << c.path;
    EXPECT_STREQ(manager()->getTaskCURLErrorMessage(id), "") << c.path;
    manager()->removeFinishedTask(id);
    EXPECT_EQ(manager()->getFinishedTaskStatus(id), -1) << c.path;
  }
}

TEST_F(QueueTest, AnswersWaitUntilTheTaskHasComeOutFinished) {
  // The peer holds this reply back for 1500 milliseconds, which leaves time for the three
  // questions below while the task is still out. They get the same answers as an unknown id.
  int id = manager()->addJsonTask("{}", peer->url("/slow").c_str(), 0);
  EXPECT_EQ(manager()->getFinishedTaskStatus(id), -1);
  EXPECT_EQ(manager()->getJsonTaskResponse(id), nullptr);
  EXPECT_EQ(manager()->getTaskCURLErrorMessage(id), nullptr);
  ASSERT_TRUE(waiter.waitFor(id));
  EXPECT_EQ(manager()->getFinishedTaskStatus(id), 0);
  EXPECT_STREQ(manager()->getJsonTaskResponse(id), "late");
  manager()->removeFinishedTask(id);
}

// An auto-remove task is never reported as finished, so the test cannot wait for it directly and
// looks for its log line instead.
TEST_F(QueueTest, FailedAutoRemoveTaskIsLogged) {
  testing::internal::CaptureStdout();
  auto* lost = new PostCommunicationTask("http://127.0.0.1:1/closed");
  lost->setAutoRemove(true);
  manager()->addTask(lost);
  // A later task of the same channel comes out after the first is done.
  auto* after = new PostCommunicationTask(peer->url("/ok").c_str());
  // The id is read before the task is handed over, because the manager may run and free it from
  // then on.
  const int id = after->getID();
  manager()->addTask(after);
  const bool finished = waiter.waitFor(id);
  // The capture is ended before the assertion, so that a failed wait does not leave standard
  // output redirected.
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(finished);
  EXPECT_NE(out.find("request to http://127.0.0.1:1/closed failed"), std::string::npos) << out;
  manager()->removeFinishedTask(id);
}

// Transport failures are reported as 3000 plus the curl code: a time-out (28) gives 3028, a
// refused connection (7) gives 3007 and an unsupported protocol (1) gives 3001.
TEST_F(QueueTest, TimeOutsAndTransportFailures) {
  // The limit of 200 milliseconds is well below the peer's delay of 1500, so the task times out
  // before the reply comes.
  int late = runJson("/slow", 200);
  EXPECT_EQ(manager()->getFinishedTaskStatus(late), 3000 + CURLE_OPERATION_TIMEDOUT);
  EXPECT_STRNE(manager()->getTaskCURLErrorMessage(late), "");
  manager()->removeFinishedTask(late);

  int unlimited = runJson("/slow", 0);  // 0: no time limit
  EXPECT_EQ(manager()->getFinishedTaskStatus(unlimited), 0);
  EXPECT_STREQ(manager()->getJsonTaskResponse(unlimited), "late");
  manager()->removeFinishedTask(unlimited);

  int refused = manager()->addJsonTask("{}", "http://127.0.0.1:1/", 0);
  ASSERT_TRUE(waiter.waitFor(refused));
  EXPECT_EQ(manager()->getFinishedTaskStatus(refused), 3000 + CURLE_COULDNT_CONNECT);
  manager()->removeFinishedTask(refused);

  // A file address is refused as a protocol, so the contents of a local file never come back as a
  // reply.
  int notWeb = manager()->addJsonTask("{}", "file:///etc/passwd", 0);
  ASSERT_TRUE(waiter.waitFor(notWeb));
  EXPECT_EQ(manager()->getFinishedTaskStatus(notWeb), 3000 + CURLE_UNSUPPORTED_PROTOCOL);
  manager()->removeFinishedTask(notWeb);
}

// Channel 7 is brought down to 3 and -2 up to 0, and each channel has its own worker.
// getFreeWorkerID gives the lowest idle one: 0 while just worker 3 is busy, then 1 once worker 0
// is too.
TEST_F(QueueTest, ChannelsAreClampedAndOneChannelKeepsOrder) {
  int high = manager()->addJsonTask("{}", peer->url("/slow").c_str(), 7);
  EXPECT_EQ(manager()->getFreeWorkerID(), 0);  // worker 3 has it
  int low = manager()->addJsonTask("{}", peer->url("/slow").c_str(), -2);
  EXPECT_EQ(manager()->getFreeWorkerID(), 1);  // and worker 0 this one
  int first = manager()->addJsonTask("{}", peer->url("/ok").c_str(), 0);
  int second = manager()->addJsonTask("{}", peer->url("/ok").c_str(), 0);
  for (int id : {high, low, first, second}) ASSERT_TRUE(waiter.waitFor(id));
  auto position = [&](int id) { return std::find(waiter.finished.begin(), waiter.finished.end(), id); };
  // The slow task on channel 0 holds up the two quick ones behind it, so they come out in the
  // order they were added. Nothing is said about the task on channel 3, which runs beside them.
  EXPECT_LT(position(low), position(first));
  EXPECT_LT(position(first), position(second));
  for (int id : {high, low, first, second}) manager()->removeFinishedTask(id);
  EXPECT_EQ(manager()->getFreeWorkerID(), 0);
}

// A task removed while running is carried through but not reported; one removed while waiting is
// not sent at all.
TEST_F(QueueTest, RemovingATaskThatIsStillQueuedOrRunning) {
  int running = manager()->addJsonTask("{}", peer->url("/slow").c_str(), 0);
  int pending = manager()->addJsonTask("{}", peer->url("/ok").c_str(), 0);
  // Wait until the first request has reached the server: it is being performed.
  for (int i = 0; i < 2000 && peer->requests().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_FALSE(peer->requests().empty());
  manager()->removeFinishedTask(running);
  manager()->removeFinishedTask(pending);
  EXPECT_EQ(manager()->getFinishedTaskStatus(running), -1);

  // Queued on the same channel, this task comes out after the removed ones would have, so their
  // absence from the list is conclusive.
  int after = manager()->addJsonTask("{}", peer->url("/ok").c_str(), 0);
  ASSERT_TRUE(waiter.waitFor(after));
  for (int id : waiter.finished) {
    EXPECT_NE(id, running);
    EXPECT_NE(id, pending);
  }
  EXPECT_EQ(peer->requests().size(), 2u);  // the withdrawn task never ran
  manager()->removeFinishedTask(after);
}

TEST_F(QueueTest, FormPostSendsFieldsInNameOrderAndAutoRemoveIsNeverHandedOut) {
  auto* post = new PostCommunicationTask(peer->url("/broken").c_str());
  post->addField("version", "1.0");
  post->addField("function_name", "f");
  // A repeated name replaces the earlier value, so 2.0 is sent and 1.0 is not. The fields go out
  // sorted by name, which puts function_name first although it was added second.
  post->addField("version", "2.0");
  int id = post->getID();
  manager()->addTask(post);
  ASSERT_TRUE(waiter.waitFor(id));
  EXPECT_EQ(manager()->getFinishedTaskStatus(id), 0);
  // A form post keeps no reply for the caller, even when the exchange succeeds.
  EXPECT_EQ(manager()->getJsonTaskResponse(id), nullptr);
  manager()->removeFinishedTask(id);

  HttpPeer::Request request = peer->requests().back();
  EXPECT_EQ(request.method, "POST");
  EXPECT_NE(request.header("Content-Type").find("multipart/form-data"), std::string::npos);
  size_t function = request.body.find("name=\"function_name\"");
  size_t version = request.body.find("name=\"version\"");
  ASSERT_NE(function, std::string::npos);
  ASSERT_NE(version, std::string::npos);
  EXPECT_LT(function, version);
  EXPECT_NE(request.body.find("2.0"), std::string::npos);
  EXPECT_EQ(request.body.find("1.0"), std::string::npos);

  auto* report = new PostCommunicationTask(peer->url("/ok").c_str());
  report->setAutoRemove(true);
  int reportId = report->getID();
  manager()->addTask(report);
  // Since the report never comes out, the end of this later task on channel 2 shows that the
  // report has been dealt with.
  int marker = manager()->addJsonTask("{}", peer->url("/ok").c_str(), 2);  // same channel, after it
  ASSERT_TRUE(waiter.waitFor(marker));
  for (int finished : waiter.finished) EXPECT_NE(finished, reportId);
  EXPECT_EQ(manager()->getFinishedTaskStatus(reportId), -1);
  manager()->removeFinishedTask(marker);
}

TEST_F(QueueTest, UploadSendsTheFileAsOnePart) {
  std::string path = testing::TempDir() + "upload-me.txt";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the upload reads it.
  std::ofstream(path) << "file body\n";
  // uploadFile does not hand back an id, so this task is queued just ahead of it to learn the
  // counter. The upload then has the next id, as long as no other task is made in between.
  int before = manager()->addJsonTask("{}", peer->url("/ok").c_str(), 2);
  manager()->uploadFile(path.c_str(), peer->url("/echo").c_str());
  int upload = before + 1;
  ASSERT_TRUE(waiter.waitFor(upload));
  EXPECT_EQ(manager()->getFinishedTaskStatus(upload), 0);
  // For an upload the response is the path of the local file and not the server's reply, even
  // though the peer echoes the request.
  EXPECT_EQ(manager()->getJsonTaskResponse(upload), path);
  HttpPeer::Request request = peer->requests().back();
  // The part carries the bare file name; the folder is not sent to the server.
  EXPECT_NE(request.body.find("name=\"filename\"; filename=\"upload-me.txt\""), std::string::npos) << request.body;
  EXPECT_NE(request.body.find("file body\n"), std::string::npos);

  // A file that cannot be read still makes a task with an id of its own, and the problem shows up
  // as a status above 3000 with an error text.
  manager()->uploadFile((path + ".absent").c_str(), peer->url("/echo").c_str());
  ASSERT_TRUE(waiter.waitFor(upload + 1));
  EXPECT_GT(manager()->getFinishedTaskStatus(upload + 1), 3000);
  EXPECT_STRNE(manager()->getTaskCURLErrorMessage(upload + 1), "");
  for (int id : {before, upload, upload + 1}) manager()->removeFinishedTask(id);
}

}  // namespace

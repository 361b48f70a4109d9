// The task queue and the socket client driven from the scripts, against the
// loopback peers each test starts.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "framework/socket/VLSocketClient.h"
#include "tests/Classes/services/ServiceBindingFixture.h"
#include "tests/support/hostkit/HttpPeer.h"
#include "tests/support/hostkit/PeerProcess.h"

namespace {

// Adds the shutdown of the shared socket client and a polling loop to the service fixture. The
// client is a singleton, so a connection left open would carry over into the next test.
class NetworkBindingTest : public ServiceBindingTest {
 protected:
  void TearDown() override {
    run("VLSocketClient:getInstance():close()");
    // Joined, as at exit: a thread left unjoined outlives the test.
    VLSocketClient::closeAtExit();
    // Comes last because the close call above still needs the Lua host.
    ServiceBindingTest::TearDown();
  }

  // Runs the chunk, as a game's frame would, until it sets DONE (at most timeoutMs).
  bool poll(const std::string& chunk, int timeoutMs = 20000) {
    // Cleared first, or the true left by an earlier poll would end this one at once.
    run("DONE = false");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      run(chunk);
      lua_getglobal(L(), "DONE");
      const bool done = lua_toboolean(L(), -1);
      lua_pop(L(), 1);
      if (done) return true;
      // The deadline is looked at after the chunk and its DONE flag, so the chunk runs at least
      // once and a success in the last round still counts.
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

// Ids follow one another; a channel below 0 is worker 0; a Lua-owned task
// handed to addTask belongs to the queue, so collecting its Lua value frees
// nothing; failures come back as the transfer's status and text.
TEST_F(NetworkBindingTest, TasksQueuedByTheScriptsRunAgainstThePeer) {
  // The 800 ms delay keeps the worker of /slow busy while the script asks for a free one.
  testsupport::HttpPeer peer(nlohmann::json{
      {"/json", {{"body", "{\"ok\":1}"}}},
      {"/slow", {{"body", "late"}, {"delay_ms", 800}}},
      {"/form", {{"body", "posted"}}},
  });
  ASSERT_TRUE(peer.started());
  run("PEER = '" + peer.url("") + "'");
  // Channel -5 puts the slow task on worker 0, so the next free worker is 1. The script works out
  // the post task's id itself: if SLOW is n, then JSON is n+1, POST n+2 and REFUSED n+3, which the
  // last assert confirms. The post value is collected while its task may still be running.
  run(R"(
    local manager = CommunicationManager:instance()
    SLOW = manager:addJsonTask('{"q":1}', PEER .. '/slow', -5)
    assert(manager:getFreeWorkerID() == 1, 'a channel below 0 is worker 0')
    JSON = manager:addJsonTaskWithTimeout('{"q":2}', PEER .. '/json', 5000, 1)
    assert(JSON == SLOW + 1)
    local post = PostCommunicationTask(PEER .. '/form')
    post:addField('name', 'a b&c')
    POST = JSON + 1
    manager:addTask(post)
    post = nil collectgarbage() collectgarbage()
    REFUSED = manager:addJsonTaskWithTimeout('{}', 'http://127.0.0.1:1/', 2000, 9)
    assert(REFUSED == POST + 1)
    FINISHED = {}
  )");
  // Takes at most one finished id in each round, as a frame would, with -1 meaning that none is
  // ready.
  ASSERT_TRUE(poll(R"(
    local id = CommunicationManager:instance():getFinishedTaskID()
    if id ~= -1 then FINISHED[#FINISHED + 1] = id end
    DONE = #FINISHED == 4
  )"));
  // The tasks finish in no fixed order, so the ids are sorted before they are compared; the
  // comparison also fails if one id was reported twice. Status and text stay readable until
  // removeFinishedTask, after which the lookups give -1 and nil as for an unknown id.
  run(R"(
    local manager = CommunicationManager:instance()
    table.sort(FINISHED)
    assert(table.concat(FINISHED, ',') == table.concat({SLOW, JSON, POST, REFUSED}, ','), table.concat(FINISHED, ','))
    for _, id in ipairs({SLOW, JSON, POST}) do
      assert(manager:getFinishedTaskStatus(id) == 0, 'status of ' .. id)
      assert(manager:getTaskCURLErrorMessage(id) == '')
    end
    assert(manager:getJsonTaskResponse(SLOW) == 'late')
    assert(manager:getJsonTaskResponse(JSON) == '{"ok":1}')
    assert(manager:getFinishedTaskStatus(REFUSED) == 3007, manager:getFinishedTaskStatus(REFUSED))
    assert(manager:getTaskCURLErrorMessage(REFUSED) ~= '')
    for _, id in ipairs(FINISHED) do manager:removeFinishedTask(id) end
    assert(manager:getFinishedTaskStatus(JSON) == -1 and manager:getJsonTaskResponse(JSON) == nil)
    assert(manager:getFinishedTaskID() == -1)
  )");
  // Without this flag the loop would pass silently if no matching request had arrived.
  bool posted = false;
  for (const auto& request : peer.requests()) {
    if (request.method == "POST" && request.path == "/form") {
      posted = true;
      // The field travels as a multipart part, so the space and the "&" arrive as they are, with
      // no URL encoding.
      EXPECT_NE(request.body.find("name=\"name\"\r\n\r\na b&c\r\n"), std::string::npos) << request.body;
    }
  }
  EXPECT_TRUE(posted);
}

// Both ways of servicing the connection, from the scripts: messages come as
// engine objects that read as destroyed once the frame's pool has drained.
TEST_F(NetworkBindingTest, SocketClientExchangesWithTheSocketIoPeer) {
  // Both rounds use the same singleton client, so the first must leave it closed, with its thread
  // ended and its queue empty.
  for (const bool threaded : {true, false}) {
    SCOPED_TRACE(threaded ? "connection thread" : "main thread");
    testsupport::PeerProcess peer(testsupport::sioPeerCommand());
    ASSERT_TRUE(peer.started());
    const std::string port = std::to_string(peer.port());
    run("PORT = " + port + " THREADED = " + (threaded ? "true" : "false"));
    // nextMessage and RECEIVED are globals because each poll runs its text as a new chunk, which
    // cannot see this chunk's locals. In main-thread mode nothing moves unless runWithOutThread is
    // called, so nextMessage does that before it takes at most one message.
    run(R"(
      local client = VLSocketClient:getInstance()
      client:init('http://127.0.0.1:' .. PORT .. '/socket.io/1/', '127.0.0.1', PORT, '/socket.io/1/websocket/')
      if THREADED then client:connectByThread(50) else client:connect() end
      RECEIVED = {}
      function nextMessage()
        local client = VLSocketClient:getInstance()
        if not THREADED then client:runWithOutThread() end
        local message = client:getFirstMessageInLua()
        if message then
          assert(message.hasValue == true)
          RECEIVED[#RECEIVED + 1] = {message.type, message.str}
          LAST = message
        end
      end
    )");
    ASSERT_TRUE(poll("nextMessage() DONE = #RECEIVED >= 1"));
    // The number that leads each sent frame comes back as the message's type: '3:::hello' is
    // expected as type 3 with the text 'hello'.
    run(R"(
      local client = VLSocketClient:getInstance()
      assert(RECEIVED[1][1] == 1 and RECEIVED[1][2] == 'onConnected', RECEIVED[1][2])
      assert(client:isConnected() and not client:isError() and not client:isClosed())
      assert(client:sendData('3:::hello') == 0)
      assert(client:sendData('5:::{"name":"echo","args":["x"]}') == 0)
    )");
    // Three messages are the connection notice plus the two echoes.
    ASSERT_TRUE(poll("nextMessage() DONE = #RECEIVED >= 3"));
    // LAST keeps a Lua reference past the drain, which shows that such a reference does not keep
    // the message alive. Scripts must copy type and str out within the frame, as nextMessage does.
    run(R"(
      assert(RECEIVED[2][1] == 3 and RECEIVED[2][2] == 'hello', RECEIVED[2][2])
      assert(RECEIVED[3][1] == 5 and RECEIVED[3][2] == '{"name":"echo","args":["x"]}', RECEIVED[3][2])
      assert(not testhost.isNull(LAST))
      testhost.drain()
      assert(testhost.isNull(LAST), 'a message is gone a frame later')
      LAST = nil
      local client = VLSocketClient:getInstance()
      client:close()
      assert(client:isClosed())
    )");
    // close does not wait for the connection thread, so the test gives it up to ten seconds to end
    // before the client is used again.
    if (threaded) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (VLSocketClient::getInstance()->isThreadStarted() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      EXPECT_FALSE(VLSocketClient::getInstance()->isThreadStarted());
    }
    // Messages left in the queue would otherwise come first in the next round, where RECEIVED[1]
    // has to be 'onConnected'.
    run("while VLSocketClient:getInstance():getFirstMessageInLua() do end testhost.drain()");
  }
}

}  // namespace

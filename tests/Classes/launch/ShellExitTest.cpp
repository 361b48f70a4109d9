// Ending the shell while everything that outlives a frame is busy: a grid
// effect on the running scene, a request the server holds, an open socket.
// The exit must be clean under the sanitizers (a report aborts the child).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "crane2d/CCDirector.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayer.h"
#include "crane2d/layers_scenes_transitions_nodes/CCScene.h"
#include "crane2d/script_support/CCScriptSupport.h"
#include "framework/head/AppInformation.h"
#include "framework/network/CommunicationManager.h"
#include "framework/socket/VLSocketClient.h"
#include "hostkit/foundation/Terminate.h"
#include "tests/support/hostkit/HttpPeer.h"
#include "tests/support/hostkit/PeerProcess.h"
#include "tests/support/ios/LaunchFixture.h"

namespace {

using testsupport::LaunchFixture;

// Set by the last exit handler, which runs before any static object that
// existed at the launch is destroyed.
bool g_staticsGoing = false;

// The layer the grid runs on: it must be gone before the statics go.
class WatchedLayer : public crane2d::CCLayer {
 public:
  ~WatchedLayer() override {
    if (g_staticsGoing) {
      std::fprintf(stderr, "the grid's layer outlived the exit sequence\n");
      std::_Exit(9);
    }
  }
};

// Worker threads must be stopped and joined before the statics go.
void checkWorkersStopped() {
  g_staticsGoing = true;
  if (CommunicationManager::instance()->getFreeWorkerID() != 0) {
    std::fprintf(stderr, "an HTTP worker was still busy\n");
    std::_Exit(10);
  }
  if (VLSocketClient::getInstance()->isThreadStarted()) {
    std::fprintf(stderr, "the socket's connection thread was still running\n");
    std::_Exit(11);
  }
}

// Launches, makes everything busy, then ends the process the way `end` does.
void endWhileBusy(bool byDirectorEnd) {
  testsupport::HttpPeer http(nlohmann::json{{"/held", {{"body", "late"}, {"delay_ms", 20000}}}});
  testsupport::PeerProcess sio(testsupport::sioPeerCommand());
  if (!http.started() || !sio.started()) std::_Exit(3);
  LaunchFixture app("iphone-retina");
  app.launch();
  lua_State* L = app.L();
  AppInformation::getInstance()->enable_lua_error_alert = false;
  crane2d::CCScene* scene = crane2d::CCScene::node();
  auto* layer = new WatchedLayer();
  layer->init();
  layer->autorelease();
  scene->addChild(layer);
  crane2d::CCDirector::sharedDirector()->replaceScene(scene);
  app.stepFrames(2);
  crane2d::CCScriptEngineManager::sharedManager()->getScriptEngine()->pushCCObjectToLuaStack(layer, "CCLayer");
  lua_setglobal(L, "WATCHED");
  const std::string setup = "HELD = '" + http.url("/held") + "' PORT = " + std::to_string(sio.port()) + R"(
    WATCHED:runAction(CCWaves3D:actionWithWaves(5, 20, ccg(8, 8), 60))
    -- Leaving, the layer asks for the end again, from inside the exit.
    WATCHED:registerScriptHandler(function(event) if event == 1 then CCDirector:sharedDirector():endToLua() end end)
    REQUEST = CommunicationManager:instance():addJsonTask('{}', HELD, 0)
    local client = VLSocketClient:getInstance()
    client:init('http://127.0.0.1:' .. PORT .. '/socket.io/1/', '127.0.0.1', PORT, '/socket.io/1/websocket/')
    client:connectByThread(20)
  )";
  if (luaL_dostring(L, setup.c_str()) != 0) std::_Exit(4);
  // Frames until the socket reports its connection (bounded).
  bool connected = false;
  for (int frame = 0; frame < 2000 && !connected; ++frame) {
    app.stepFrames(1);
    connected = app.number(
                    "(function() local m = VLSocketClient:getInstance():getFirstMessageInLua() "
                    "return m and m.type or 0 end)()") == 1;
  }
  if (!connected || app.number("CommunicationManager:instance():getFinishedTaskID()") != -1) std::_Exit(5);

  std::atexit(checkWorkersStopped);
  hostkit::setTerminateHook(nullptr);
  if (byDirectorEnd) {
    crane2d::CCDirector::sharedDirector()->end();
  } else {
    hostkit::terminate(0);
  }
  std::_Exit(7);  // not reached: both end the process
}

TEST(ShellExitDeathTest, EndingWhileAGridARequestAndASocketAreBusyIsClean) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(endWhileBusy(true), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(endWhileBusy(false), ::testing::ExitedWithCode(0), "");
}

}  // namespace

// Ending the shell while everything that outlives a frame is busy: a grid
// effect on the running scene, a request the server holds, an open socket;
// and each way the game ends, between frames or from a script inside a frame
// or a touch: no script runs and no file is written. The exit must be clean
// under the sanitizers (a report aborts the child).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "client_sdk/network/CRVPost.h"
#include "client_sdk/view/CRVAlterView.h"
#include "crane2d/CCDirector.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayer.h"
#include "crane2d/layers_scenes_transitions_nodes/CCScene.h"
#include "crane2d/script_support/CCScriptSupport.h"
#include "crane2d/support/CCUserDefault.h"
#include "framework/head/AppInformation.h"
#include "framework/network/CommunicationManager.h"
#include "framework/socket/VLSocketClient.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/foundation/StringTable.h"
#include "hostkit/foundation/Terminate.h"
#include "hostkit/ui/input/UiDriver.h"
#include "sdk_bridge/BaseTessary.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/HttpPeer.h"
#include "tests/support/hostkit/KitFrame.h"
#include "tests/support/hostkit/PeerProcess.h"
#include "tests/support/hostkit/ScratchFolder.h"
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

// ---- each way the game ends ----

// What the ending may not touch: the script events that arrive, and the
// user defaults file as it stood before the end.
int g_scriptEvents = 0;
std::string g_defaultsPath;
std::string g_defaultsOnDisk;
// The launch's writable folder: the process ends without the fixture's
// destructor, so the check removes it.
std::filesystem::path g_writable;

// The scene's layer, with an action and a per-frame update: whatever held it
// when the game ended, the ending destroys it before the statics go.
int g_layersAlive = 0;

class CountedLayer : public crane2d::CCLayer {
 public:
  CountedLayer() { ++g_layersAlive; }
  ~CountedLayer() override { --g_layersAlive; }
};

int noteScriptEvent(lua_State*) {
  ++g_scriptEvents;
  return 0;
}

void checkNothingRanOrWasWritten() {
  if (g_scriptEvents != 0) {
    std::fprintf(stderr, "a script handler ran while the game ended\n");
    std::_Exit(12);
  }
  if (testsupport::readFile(g_defaultsPath) != g_defaultsOnDisk) {
    std::fprintf(stderr, "the user defaults were written while the game ended\n");
    std::_Exit(13);
  }
  if (g_layersAlive != 0) {
    std::fprintf(stderr, "the scene's layer outlived the end\n");
    std::_Exit(14);
  }
  std::error_code ignored;
  std::filesystem::remove_all(g_writable, ignored);
}

enum class Ending { DirectorEnd, LastScenePopped, ExitGameAction, LogoutAlert, RetryAlertSecondButton };

// Where the game ends from: the test itself, between frames, a script
// called inside a frame's tick, or one a touch calls: a quit button's tap
// handler, or the layer's own touch handler. The layer takes touches in both,
// so a registration the touch dispatcher keeps after the end keeps it too.
enum class From { Outside, ScriptFunction, ActionCallback, FrameworkScheduler, MenuItemTap, LayerTouch };

// The script form of a road a script can take.
const char* scriptRoad(Ending ending) {
  switch (ending) {
    case Ending::DirectorEnd: return "CCDirector:sharedDirector():endToLua()";
    case Ending::LastScenePopped: return "CCDirector:sharedDirector():popScene()";
    case Ending::ExitGameAction: return R"(PlatformTool:doAction('{"action":"PlatformToolExitGame"}'))";
    default: return "";  // the others have no script form
  }
}

// Sets up a script that takes the road from inside the tick or a touch.
// Whatever a script does after the end is a fault: the rest of the ending
// function and the watcher, a script function the tick would call after it.
bool endFromInside(lua_State* L, Ending ending, From from) {
  const std::string road = std::string("function ROAD() ENDED = true ") + scriptRoad(ending) +
                           " noteScriptEvent() end\n"
                           "CCScheduler:sharedScheduler():scheduleScriptFunc("
                           "function() if ENDED then noteScriptEvent() end end, 0, false)\n";
  const char* start = "";
  switch (from) {
    case From::ScriptFunction:
      start =
          "local frames = 0 CCScheduler:sharedScheduler():scheduleScriptFunc("
          "function() frames = frames + 1 if frames == 5 then ROAD() end end, 0, false)";
      break;
    case From::ActionCallback:
      // The ids through which the framework calls a script function, as a game keeps them.
      start =
          "local fs = {} registerVLLuaFunction = function(f) fs[#fs + 1] = f return #fs end "
          "unRegisterVLLuaFunction = function() return 0 end "
          "commonFuncCallForTolua = function(target, id) fs[id]() return 0 end "
          "LAYER:runAction(CCSequence:actionOneTwo(CCDelayTime:actionWithDuration(0.05), "
          "VLCalLuaFunc:actionWithLuaFunc(0, ROAD)))";
      break;
    case From::FrameworkScheduler: start = "VLScheduler:sharedVLScheduler():scheduleScriptFunc(ROAD, 0, false)"; break;
    case From::MenuItemTap:
      // The button in the middle of the layer, which its turning leaves in place.
      start =
          "LAYER:setIsTouchEnabled(true) local quit = CCMenuItemFont:itemFromString('Quit') "
          "quit:registerScriptTapHandler(ROAD) local menu = CCMenu:menuWithItem(quit) "
          "local size = LAYER:getContentSize() menu:setPosition(size.width / 2, size.height / 2) "
          "LAYER:addChild(menu)";
      break;
    case From::LayerTouch:
      start =
          "LAYER:registerScriptTouchHandler(function(event) if event == CCTOUCHENDED then ROAD() end return true end) "
          "LAYER:setIsTouchEnabled(true)";
      break;
    case From::Outside: return false;
  }
  if (luaL_dostring(L, (road + start).c_str()) == 0) return true;
  std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
  return false;
}

bool pressRetryAlertButton(const std::string& title) {
  const auto alerts = CRVAlterView::shownAlerts();
  if (alerts.empty()) return false;
  for (const auto& view : alerts.back()->subviews())
    if (view->className() == "Button" && view->displayedText() == title) return hostkit::UiDriver::tap(*view);
  return false;
}

// Launches with a scene whose node has an exit handler, an action and a
// per-frame update, and a user default set but not flushed, then ends the
// game one way from one place.
void endTheGame(Ending ending, From from) {
  testsupport::HttpPeer http(nlohmann::json{{"/busy", {{"status", 503}, {"body", "busy"}}}});
  if (!http.started()) std::_Exit(3);
  // The launch folder with the client's texts: its retry alert has two buttons.
  static const testsupport::ScratchFolder resources("shell-exit-resources");
  std::filesystem::copy(SHELL_SOURCE_DIR "/tests/fixtures/launch", resources.path(),
                        std::filesystem::copy_options::recursive);
  resources.write("Localizable.strings",
                  "\"crv_server_busy\" = \"Server busy\";\n\"crv_retry\" = \"Retry\";\n\"crv_logout\" = \"Quit\";\n");
  hostkit::reloadStringTable();
  LaunchFixture app("iphone-retina", resources.path());
  app.launch();
  lua_State* L = app.L();
  AppInformation::getInstance()->enable_lua_error_alert = false;
  lua_register(L, "noteScriptEvent", noteScriptEvent);
  auto* layer = new CountedLayer();
  layer->init();
  layer->autorelease();
  crane2d::CCScriptEngineManager::sharedManager()->getScriptEngine()->pushCCObjectToLuaStack(layer, "CCLayer");
  lua_setglobal(L, "LAYER");
  const char* setup = R"(
    local scene = CCScene:node()
    LAYER:runAction(CCRepeatForever:actionWithAction(CCRotateBy:actionWithDuration(1, 90)))
    LAYER:scheduleUpdate()
    scene:addChild(LAYER)
    CCDirector:sharedDirector():runWithScene(scene)
  )";
  if (luaL_dostring(L, setup) != 0) std::_Exit(4);
  app.stepFrames(2);
  // Registered once the scene has entered: any event from now on is a fault.
  if (luaL_dostring(L, "LAYER:registerScriptHandler(function() noteScriptEvent() end)") != 0) std::_Exit(4);

  crane2d::CCUserDefault* defaults = crane2d::CCUserDefault::sharedUserDefault();
  defaults->setStringForKey("saved", "on disk");
  defaults->flush();
  defaults->setStringForKey("unsaved", "in memory only");
  g_defaultsPath = crane2d::CCUserDefault::getXMLFilePath();
  g_defaultsOnDisk = testsupport::readFile(g_defaultsPath);
  if (g_defaultsOnDisk.find("on disk") == std::string::npos) std::_Exit(5);

  g_writable = app.writable();
  std::atexit(checkNothingRanOrWasWritten);
  hostkit::setTerminateHook(nullptr);
  if (from != From::Outside) {
    if (!endFromInside(L, ending, from)) std::_Exit(6);
    if (from == From::MenuItemTap || from == From::LayerTouch) {
      // A finger taps the middle of the screen, through the kit's touch
      // routing to the GL view and the engine's touch dispatcher.
      const crane2d::CCSize size = crane2d::CCDirector::sharedDirector()->getWinSize();
      testsupport::tapKit(hostkit::Point{size.width / 2, size.height / 2});
    }
    app.stepFrames(600);
    std::_Exit(7);  // not reached: the script ends the process
  }
  crane2d::CCDirector* director = crane2d::CCDirector::sharedDirector();
  switch (ending) {
    case Ending::DirectorEnd: director->end(); break;
    case Ending::LastScenePopped: director->popScene(); break;
    case Ending::ExitGameAction:
      luaL_dostring(L, R"(PlatformTool:doAction('{"action":"PlatformToolExitGame"}'))");
      break;
    case Ending::LogoutAlert:
      BaseTessary::callBackCompoennt("platform", "logout", "success", BridgeMap::object());
      hostkit::UiDriver::pressAlertButton(0);
      break;
    case Ending::RetryAlertSecondButton: {
      auto post = CRVPost::postWithUrl(http.url("/busy"), CRVDict::object(), true, nullptr, nullptr);
      for (int turn = 0; turn < 400 && CRVAlterView::shownAlerts().empty(); ++turn) {
        hostkit::RunLoop::main().runOnce(0.05);
      }
      pressRetryAlertButton("Quit");
      break;
    }
  }
  std::_Exit(7);  // not reached: each way ends the process
}

TEST(ShellExitDeathTest, EachWayTheGameEndsRunsNoScriptWritesNoFileAndEndsWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* name;
    Ending ending;
    From from;
  } ways[] = {
      {"the director's end", Ending::DirectorEnd, From::Outside},
      {"popping the last scene", Ending::LastScenePopped, From::Outside},
      {"the exit-game action", Ending::ExitGameAction, From::Outside},
      {"the logout alert's dismissal", Ending::LogoutAlert, From::Outside},
      {"the retry alert's second button", Ending::RetryAlertSecondButton, From::Outside},
      {"the director's end from a scheduled script function", Ending::DirectorEnd, From::ScriptFunction},
      {"popping the last scene from a scheduled script function", Ending::LastScenePopped, From::ScriptFunction},
      {"the exit-game action from a scheduled script function", Ending::ExitGameAction, From::ScriptFunction},
      {"the director's end from an action's callback", Ending::DirectorEnd, From::ActionCallback},
      {"popping the last scene from an action's callback", Ending::LastScenePopped, From::ActionCallback},
      {"the exit-game action from an action's callback", Ending::ExitGameAction, From::ActionCallback},
      {"the director's end from the framework scheduler's timer", Ending::DirectorEnd, From::FrameworkScheduler},
      {"the director's end from a menu item's tap", Ending::DirectorEnd, From::MenuItemTap},
      {"popping the last scene from a menu item's tap", Ending::LastScenePopped, From::MenuItemTap},
      {"the exit-game action from a menu item's tap", Ending::ExitGameAction, From::MenuItemTap},
      {"the director's end from a layer's touch handler", Ending::DirectorEnd, From::LayerTouch},
  };
  for (const auto& way : ways) {
    EXPECT_EXIT(endTheGame(way.ending, way.from), ::testing::ExitedWithCode(0), "") << way.name;
  }
}

}  // namespace

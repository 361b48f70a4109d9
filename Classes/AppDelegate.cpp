/*
 * Brings the game from process start to its first Lua script, in an order the steps depend on. The
 * build settings go into the shared AppInformation first, because the director setup reads
 * use_hd_resource from it and script decoding reads the asset flags from it. The view is then
 * attached, the Lua engine and the asset-path hook are installed, and the information service is
 * started before the first module is required. Later, entering the background may flush the agent,
 * and destruction ends the audio engine.
 */
#include "Classes/AppDelegate.h"

#include <GLES/gl.h>

#include "Classes/BuildSettings.h"
#include "Classes/DeviceFacts.h"
#include "Classes/VLMPAgent.h"
#include "Classes/crane2d_support/lua_host/CCLuaEngine.h"
#include "CraneSound/SimpleAudioEngine.h"
#include "crane2d/CCDirector.h"
#include "crane2d/platform/CCCommon.h"
#include "crane2d/platform/CCEGLView.h"
#include "crane2d/platform/CCFileUtils.h"
#include "framework/head/AppInformation.h"
#include "hostkit/device/Identifiers.h"

using namespace crane2d;

const char kFirstScriptModule[] = "bootstrap.GameUpdater";

namespace {

// glGetString can return null, for instance after a GL error, and building a std::string from null
// is undefined, so null becomes an empty text.
std::string glString(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Typed members are assigned directly, while the text entries go through setValue() to be looked
// up by name, as readStoredFile() does with enable_asset_encrypt.
void writeBuildSettings(AppInformation* info, const BuildSettings& settings) {
  info->use_hd_resource = settings.use_hd_resource;
  info->app_platform = settings.app_platform;
  info->app_channel_id = settings.app_channel_id;
  info->app_channel_name = settings.app_channel_name;
  info->app_build_id = settings.app_build_id;
  info->app_game_id = settings.app_game_id;
  info->os_platform = settings.os_platform;
  info->is_distribution = settings.is_distribution;
  for (const auto& entry : settings.valueEntries()) info->setValue(entry.first, entry.second);
  hostkit::setPrimaryInterfaceName(settings.network_interface);
}

void setUpDirector(AppInformation* info) {
  CCDirector* director = CCDirector::sharedDirector();
  director->setOpenGLView(&CCEGLView::sharedOpenGLView());
  director->setProjection(kCCDirectorProjection2D);
  // No file name is ever altered by device.
  CCFileUtils::setiPadSuffix("");
  CCFileUtils::setiPhoneRetinaDisplaySuffix("");
  CCFileUtils::setiPadRetinaDisplaySuffix("");

  // IDs 2 and 4 mean a screen scale above 1. A phone of scale 1 gets ID 1 and, unless its type is
  // IPHONE_X, takes the other branch, where the content scale is 2 with HD resources and 1
  // without.
  const int deviceID = getDeviceID();
  if (deviceID == 2 || deviceID == 4 || info->getValue("ios_device_type") == "IPHONE_X") {
    director->enableRetinaDisplay(true);
  } else {
    director->enableRetinaDisplay(false);
    director->setContentScaleFactor(info->use_hd_resource ? 2 : 1);
  }
  director->setDisplayFPS(false);
  director->setDeviceOrientation(CCDeviceOrientationPortrait);
  director->setAnimationInterval(1.0 / 60);
}

}  // namespace

AppDelegate::~AppDelegate() { CraneSound::SimpleAudioEngine::end(); }

bool AppDelegate::initInstance() { return true; }

bool AppDelegate::applicationDidFinishLaunching() {
  AppInformation* info = AppInformation::getInstance();

  BuildSettings settings;
  std::string error;
  const std::string settingsPath = CCFileUtils::getResourcePath() + "/" + kBuildSettingsFileName;
  // A failure does not stop the launch: settings still holds the default of each member that could
  // not be read, so it can be written out either way.
  if (!loadBuildSettings(settingsPath, settings, error)) CCLog("%s", error.c_str());
  writeBuildSettings(info, settings);

  setUpDirector(info);

  CCLuaEngine* engine = CCLuaEngine::engine();
  CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
  CCFileUtils::setCustomAssetFilePathConvertFunc(veskGetRealFileName);

  // glGetString needs a current GL context, so these reads come after setUpDirector() has attached
  // the view.
  info->strGL_VENDOR = glString(GL_VENDOR);
  info->strGL_RENDERER = glString(GL_RENDERER);
  info->strGL_VERSION = glString(GL_VERSION);
  info->strGL_EXTENSIONS = glString(GL_EXTENSIONS);

  info->setValue("tapjoy_app_id", settings.tapjoy_app_id);
  info->setValue("tapjoy_app_key", settings.tapjoy_app_key);

  const int initResult = info->init(3);
  if (initResult != 0) {
    // Logged only: a development build without the resource library still runs.
    CCLog("the application information service did not start (init returned %d); the launch goes on", initResult);
  }

  // Where files come straight from the resource folder (development mode),
  // the standard loader finds the scripts there; in the other modes a module
  // is found only through the resource library.
  if (!info->search_file_from_reslib) engine->addSearchPath(CCFileUtils::getResourcePath().c_str());
  // The text run is require 'bootstrap.GameUpdater'. It comes last because finding and decoding
  // the module relies on the engine, the path hook and the settings put in place above.
  engine->executeString((std::string("require '") + kFirstScriptModule + "'").c_str());
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  if (AppInformation::getInstance()->isFlushMPWhenExit && VLMPAgent::isInited) VLMPAgent::flush();
}

void AppDelegate::applicationWillEnterForeground() {}

/*
 * Carries the application through its life-cycle: launch builds the GL view, its host and the root
 * window and then runs the game, and later callbacks pause, resume, background or end it. The view
 * controller made at launch owns the path from GL view to root window, so the view has to exist
 * before the host, and the host before the window. Going to the background turns the notification
 * manager's records into scheduled local notifications; coming back cancels them. The background
 * and foreground callbacks tell the platform interface first, then the engine, and post an event
 * to the dispatcher last.
 */
#include "ios/AppController.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Classes/AppDelegate.h"
#include "Classes/DeviceFacts.h"
#include "Classes/ShellExit.h"
#include "Classes/crane2d_support/lua_host/LuaStatePreparation.h"
#include "Classes/platform/RootWindowSetup.h"
#include "crane2d/CCDirector.h"
#include "crane2d/platform/CCCommon.h"
#include "crane2d/script_support/CCScriptSupport.h"
#include "framework/base/utils/VLNotificationManager.h"
#include "framework/eventmap/VLBaseEventDispatcher.h"
#include "framework/eventmap/VLEvent.h"
#include "framework/eventmap/VLEventTypes.h"
#include "framework/head/AppInformation.h"
#include "hostkit/app/Application.h"
#include "hostkit/app/Clock.h"
#include "hostkit/app/Notifications.h"
#include "hostkit/device/Device.h"
#include "hostkit/foundation/Terminate.h"
#include "hostkit/ui/Compositor.h"
#include "hostkit/ui/views/RootWindow.h"
#include "ios/RootWindowController.h"
#include "sdk_bridge/TessaryPlatformInterface.h"

using namespace crane2d;

namespace {

// The application object, made before the launch so it is the engine's
// shared application.
AppDelegate s_sharedApplication;

// Notification types: alerts for the user settings; badge, sound and alert
// for remote notifications.
constexpr int kUserNotificationTypeAlert = 4;
constexpr int kRemoteNotificationTypes = 7;

// Full model identifiers, compared whole with getDeviceModel(). A device not listed can still be
// recorded as IPHONE_X through its bottom safe area, see recordDeviceType().
const char* const kIPhoneXModels[] = {"iPhone10,3", "iPhone10,6", "iPhone11,4",
                                      "iPhone11,6", "iPhone11,2", "iPhone11,8",
                                      "iPhone12,1", "iPhone12,3", "iPhone12,5"};

// The tolerance is 2^-52, while neighbouring doubles near 568 lie 2^-43 apart, so for screen
// heights this amounts to exact equality: 568.001 does not match 568.
bool sameHeight(double a, double b) { return std::fabs(a - b) <= std::ldexp(1.0, -52); }

const char* deviceTypeText(int deviceID) {
  switch (deviceID) {
    case 1: return "IPHONE_LOW";
    case 2: return "IPHONE_RETINA";
    case 3: return "IPAD_LOW";
    // Takes every ID other than 1, 2 and 3, not just 4, so an unknown device reads as IPAD_RETINA.
    default: return "IPAD_RETINA";
  }
}

void postApplicationEvent(int type) {
  VLBaseEventDispatcher::eventContextDispatcher()->dispatchEvent(VLEvent::gerVLEvent(type));
}

}  // namespace

// Set during launch rather than on construction, so it stays null until
// didFinishLaunchingWithOptions() runs.
AppController* AppController::m_sharedInstance = nullptr;

// The shared pointer and the exit sequence are dropped only if this object is still the registered
// one, so destroying another instance leaves them alone.
AppController::~AppController() {
  if (m_sharedInstance == this) {
    m_sharedInstance = nullptr;
    hostkit::setExitSequence(nullptr);
  }
  // The root window's GL host points at our GL view, which goes with us.
  hostkit::HostingView* host = m_viewController ? m_viewController->glHostView() : nullptr;
  // There is no host when launch never ran or stopped for want of a GL view; then nothing points
  // at our view.
  if (!host) return;
  host->setContent(nullptr);
  // The root window is cleared only if it is the one holding our host; a window put up by someone
  // else stays.
  if (host->window() && host->window() == hostkit::applicationRootWindow()) clearRootWindow();
}

bool AppController::didFinishLaunchingWithOptions(const Options& launchOptions) {
  // The script engine's bindings are registered on a worker thread while the
  // GL display starts below; the engine takes them when the game begins.
  beginPreparingLuaState();
  TessaryPlatformInterface::defultPlatformInterface()->didFinishLaunchingWithOptions(launchOptions);
  m_sharedInstance = this;
  hostkit::setExitSequence(endShell);
  hostkit::Notifications::shared().registerUserNotificationSettings(kUserNotificationTypeAlert);

  CCLog("didFinishLaunchingWithOptions1");
  auto local = launchOptions.find("localNotification.selectIndex");
  if (local != launchOptions.end()) {
    changeLocalNotifi({{"selectIndex", local->second}});
    CCLog("didFinishLaunchingWithOptions2");
  }

  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  m_window = CCRect(0, 0, static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight));
  m_viewController = std::make_unique<RootViewController>();
  // Without a GL view the launch ends here: no root window is made and run() is not called. The
  // result is still true, so it does not tell the caller that the game started.
  if (!createGLView()) {
    CCLog("launch stopped: no OpenGL ES 1.1 view could be made");
    return true;
  }
  m_viewController->viewWillAppear();
  auto glHost = std::make_shared<hostkit::HostingView>(hostkit::Rect{}, m_viewController->glSubview());
  m_viewController->setGlHostView(glHost);
  // Captured frames show the screen: the GL image where its host stands.
  hostkit::Compositor::shared().setFrameHost(glHost);
  // The host is moved away here, so the view controller and the compositor have to be given their
  // copies above.
  makeRootWindow(hostkit::Rect{0, 0, facts.screenWidth, facts.screenHeight}, std::move(glHost),
                 std::make_shared<RootWindowController>(*m_viewController));
  m_active = true;

  hostkit::Application::shared().setStatusBarHidden(true);
  hostkit::Application::shared().setIdleTimerDisabled(true);
  recordDeviceType();

  CCApplication::sharedApplication().run();

  hostkit::Application::shared().setIconBadgeNumber(0);
  hostkit::Notifications::shared().cancelAllLocalNotifications();
  hostkit::Notifications::shared().registerForRemoteNotificationTypes(kRemoteNotificationTypes);
  return true;
}

bool AppController::createGLView() {
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  AppInformation* info = AppInformation::getInstance();
  // 568 counts as tall on any model, 812 and 896 only where the model is "iPhone". A tall screen
  // gets a 320 by 568 origin size, another non-pad screen 320 by 480; an 812-point iPhone
  // therefore reports 568.
  const bool tall = sameHeight(facts.screenHeight, 568) ||
                    (facts.model == "iPhone" &&
                     (sameHeight(facts.screenHeight, 812) || sameHeight(facts.screenHeight, 896)));
  CCRect frame = m_window;
  float scale = 1;
  if (hostkit::Device::shared().isPad()) {
    frame = CCRect(0, 0, 320, 480);
    // The 320 by 480 view is enlarged until its height fills the pad: 480 * 2.1333 = 1024, while
    // 320 * 2.1333 is about 683 of the 768 points across.
    scale = 1024.0f / 480.0f;
  }
  auto view = EAGLView::viewWithFrame(frame, kEAGLColorFormatRGBA8, GL_DEPTH_COMPONENT16_OES);
  if (!view) return false;
  if (hostkit::Device::shared().isPad()) {
    m_viewController->setGlViewTransform(scale, CCRect(0, 0, 768, 1024));
    info->setOriginScreenWidthAndHeight(320, 480, scale, scale);
  } else {
    m_viewController->setGlViewTransform(1, frame);
    info->setOriginScreenWidthAndHeight(320, tall ? 568 : 480, 1, 1);
  }
  m_viewController->setGlSubview(std::move(view));
  return true;
}

// Later checks override earlier ones: the device ID gives a first answer, then a listed model or a
// bottom safe area above 0 replaces it with IPHONE_X.
void AppController::recordDeviceType() {
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  std::string type = deviceTypeText(getDeviceID());
  const std::string model = getDeviceModel();
  if (std::find(std::begin(kIPhoneXModels), std::end(kIPhoneXModels), model) != std::end(kIPhoneXModels)) {
    type = "IPHONE_X";
  }
  if (facts.safeAreaBottom > 0) type = "IPHONE_X";
  AppInformation::getInstance()->setValue("ios_device_type", type);
}

void AppController::applicationWillResignActive() {
  m_active = false;
  CCDirector::sharedDirector()->stopAnimation();
  CCDirector::sharedDirector()->pause();
}

// Undoes applicationWillResignActive() in reverse order, resuming the director before its
// animation starts again. The background flag is cleared here, not in
// applicationWillEnterForeground(), so it is still set while that callback runs.
void AppController::applicationDidBecomeActive() {
  TessaryPlatformInterface::defultPlatformInterface()->DidBecomeActive();
  hostkit::Application::shared().setInBackground(false);
  m_active = true;
  CCDirector::sharedDirector()->resume();
  CCDirector::sharedDirector()->startAnimation();
}

void AppController::applicationDidEnterBackground() {
  TessaryPlatformInterface::defultPlatformInterface()->DidEnterBackground();
  hostkit::Application::shared().setInBackground(true);
  // The scripts run before scheduleLocalNotifications() reads the records, so a notification they
  // add to the manager during this call is scheduled too. With no script engine the step is
  // skipped.
  if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
    engine->executeLuaFuncsApplicationEnterBackground();
  }
  scheduleLocalNotifications();
  CCApplication::sharedApplication().applicationDidEnterBackground();
  postApplicationEvent(EVT_APPLICATION_ENTER_BACKGROUND);
}

void AppController::scheduleLocalNotifications() {
  // Delays count from this one reading, which keeps the records' spacing: at uptime 100, delays of
  // 60 and 90 fire at 160 and 190.
  const double now = hostkit::Clock::shared().uptime();
  for (const vortlane::VLNotification* record : vortlane::VLNotificationManager::instance()->getNotifications()) {
    hostkit::LocalNotification notification;
    notification.fireTime = now + record->delay;
    notification.alertBody = record->body;
    notification.badge = record->badge;
    // No localisation table: a missing string reads as its key.
    notification.alertAction = record->actionKey;
    hostkit::Notifications::shared().scheduleLocalNotification(notification);
  }
}

void AppController::applicationWillEnterForeground() {
  TessaryPlatformInterface::defultPlatformInterface()->WillEnterForeground();
  CCApplication::sharedApplication().applicationWillEnterForeground();
  hostkit::Application::shared().setIconBadgeNumber(0);
  // Drops what scheduleLocalNotifications() set up on the way to the background, so reminders do
  // not fire while the player is back in the game.
  hostkit::Notifications::shared().cancelAllLocalNotifications();
  postApplicationEvent(EVT_APPLICATION_ENTER_FOREGROUND);
}

void AppController::applicationWillTerminate() {
  TessaryPlatformInterface::defultPlatformInterface()->WillTerminate();
  clearRootWindow();
}

void AppController::applicationDidReceiveMemoryWarning() {
  CCDirector::sharedDirector()->purgeCachedData();
}

void AppController::didRegisterForRemoteNotificationsWithDeviceToken(const std::string& tokenDescription) {
  TessaryPlatformInterface::defultPlatformInterface()->didRegisterForRemoteNotificationsWithDeviceToken(
      tokenDescription);
  CCLog("regisger success:%s", tokenDescription.c_str());
  std::string token;
  // Strips the brackets and spaces of a printed token: "<0a1b 2c3d>" is stored as "0a1b2c3d". The
  // platform interface above gets the description unchanged.
  for (char c : tokenDescription) {
    if (c != ' ' && c != '<' && c != '>') token += c;
  }
  AppInformation::getInstance()->setAppSetting("DeviceToken", token);
}

void AppController::didFailToRegisterForRemoteNotificationsWithError(const std::string& error) {
  TessaryPlatformInterface::defultPlatformInterface()->didFailToRegisterForRemoteNotificationsWithError(error);
  CCLog("Regist fail%s", error.c_str());
}

void AppController::didReceiveRemoteNotification(const Options& payload) {
  TessaryPlatformInterface::defultPlatformInterface()->didReceiveRemoteNotification(payload);
}

bool AppController::openURL(const std::string& url, const std::string& sourceApplication) {
  TessaryPlatformInterface::defultPlatformInterface()->handleOpenURL(url, sourceApplication);
  // The URL is reported as handled whatever the platform interface made of it.
  return true;
}

void AppController::changeLocalNotifi(const Options&) {
  // The root view controller has no tabs to select, and during launch there
  // is no window yet: nothing to change.
}

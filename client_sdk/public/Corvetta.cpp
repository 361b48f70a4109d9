/*
 * Ties configuration, components, start-up and host events together behind one object. The
 * constructor reads the configuration and fills crvComp, which sets the fan-out order, and
 * crvCompentDic, which routes host messages by kind. initSDK posts the start-up request; started
 * handles a successful reply and, depending on update_status, may run initOtherSDK at once or show
 * a prompt whose answer comes back through the alert delegate. crvCallBack belongs before initSDK,
 * since report drops results while the callback is empty. The HUD functions work on the view noted
 * at construction.
 */
#include "client_sdk/public/Corvetta.h"

#include <filesystem>

#include "client_sdk/BasicSDK/BasicSDK.h"
#include "client_sdk/component/CRVAccountComponent.h"
#include "client_sdk/component/CRVAdstatContainer.h"
#include "client_sdk/model/CRVUser.h"
#include "client_sdk/network/CRVNetwork.h"
#include "client_sdk/network/CRVPost.h"
#include "client_sdk/public/CRVClassFactory.h"
#include "client_sdk/public/CRVParameter.h"
#include "client_sdk/utils/CRVBundle.h"
#include "client_sdk/utils/CRVLocalized.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/ui/views/LoadingIndicator.h"
#include "hostkit/ui/views/RootWindow.h"
#include "hostkit/ui/views/ViewController.h"

namespace {

// Held through a pointer so that resetForTests can destroy the facade and the next sharedInstance
// can build a new one.
std::unique_ptr<Corvetta>& instance() {
  static std::unique_ptr<Corvetta> shared;
  return shared;
}

// The root view of the application's first window when the facade was made.
std::weak_ptr<hostkit::View>& mainView() {
  // Weak, so this reference does not keep the host's view alive; once the view is gone, showHUD
  // and hideHUD do nothing.
  static std::weak_ptr<hostkit::View> view;
  return view;
}

}  // namespace

Corvetta& Corvetta::sharedInstance() {
  if (!instance()) instance().reset(new Corvetta());
  return *instance();
}

void Corvetta::resetForTests() {
  // Requests and alerts go first, because their closures and delegates can point at the facade
  // destroyed on the last line.
  CRVNetwork::sharedNetwork().queue().cancelAllOperations();
  CRVAlterView::resetForTests();
  instance().reset();
}

Corvetta::Corvetta() {
  CRVParameter& parameter = CRVParameter::currentParameter();
  // Must come first: the component names used below are read here.
  parameter.initData();
  mainView().reset();
  // Looked up only here, so a window created after the facade is not picked up. A window without a
  // root view controller serves as the view itself.
  if (hostkit::Window* window = hostkit::applicationRootWindow())
    mainView() = window->rootViewController() ? window->rootViewController()->view()
                                              : std::static_pointer_cast<hostkit::View>(window->shared_from_this());
  hostkit::systemLog("[CRVParameter currentParameter].accountComponent = %s", parameter.accountComponent.c_str());
  crvAccountComp = load<CRVAccountComponent>(parameter.accountComponent, "account");
  // Built directly and not by name, so unlike the roles filled by load it is set whatever the
  // configuration says, and the methods below call it without a null check.
  crvAdstatComp = std::make_shared<CRVAdstatContainer>();
  crvComp.push_back(crvAdstatComp);
  crvCompentDic["adstat"] = crvAdstatComp;
  crvShareComp = load<CRVShareComponent>(parameter.shareComponent, "share");
  crvCrashComp = load<CRVCrashComponent>(parameter.crashComponent, "crash");
  crvPushComp = load<CRVPushComponent>(parameter.pushComponent, "push");
}

Corvetta::~Corvetta() = default;

template <typename Kind>
std::shared_ptr<Kind> Corvetta::load(const std::string& className, const char* kind) {
  std::shared_ptr<CRVObject> object = crvMakeObject(className);
  if (std::string(kind) == "account") hostkit::systemLog("componentClass == %s", object ? className.c_str() : "(null)");
  // An unknown class name leaves no entry in either collection, so messages addressed to that kind
  // are later ignored.
  if (!object) return nullptr;
  crvComp.push_back(object);
  crvCompentDic[kind] = object;
  // A class of another kind is loaded and addressed, but has no typed role.
  return std::dynamic_pointer_cast<Kind>(object);
}

void Corvetta::report(int code, const std::optional<CRVDict>& data) {
  if (callback) callback(code, data);
}

void Corvetta::crvCallBack(CRVResultCallback resultCallback) {
  callback = std::move(resultCallback);
  // The components get a forwarder and not the callback itself. report looks at the member when a
  // result arrives, so a callback replaced later takes effect and an empty one is tolerated.
  auto forward = [this](int code, const std::optional<CRVDict>& data) { report(code, data); };
  if (crvAccountComp) crvAccountComp->setAccountCallback(forward);
  if (crvShareComp) crvShareComp->setShareCallback(forward);
}

void Corvetta::initSDK(const CRVDict& parameters) {
  // The true is isAlter: a failed transfer brings up the retry alert, while code 1 is reported for
  // a reply whose result is not the success value. The parameters are captured by value because
  // the reply arrives after this call has returned.
  CRVPost::postWithUrl(
      CRVParameter::currentParameter().urlInit, parameters, true,
      [this, parameters](std::shared_ptr<CRVBaseModel> reply) { started(*reply, parameters); },
      [this](std::shared_ptr<CRVBaseModel>) {
        report(1);
        hostkit::systemLog("CRVSDK========init=====fail=================!!!!");
      });
}

void Corvetta::started(const CRVBaseModel& reply, const CRVDict& parameters) {
  // Kept because the answer to an optional update prompt comes later and still needs "ad_switch"
  // from this reply.
  initModeData = reply.data;
  loginVerfyUrl = crvText(reply.data, "game_server_url");
  hostkit::systemLog("init reply: %s", crvJsonText(reply.data).c_str());
  // Status 0 goes straight on to the components. Status 1 saves the parameters first, since
  // start-up resumes only if the user declines the update. Status 2 saves only the address, as
  // that prompt has no way on to initOtherSDK. With any other value start-up stops here.
  switch (crvInteger(reply.data, "update_status")) {
    case 0: initOtherSDK(parameters, crvMember(reply.data, "ad_switch")); break;
    case 1:
      initParams = parameters;
      updateUrl = crvText(reply.data, "update_url");
      showUpdatePrompt(reply.data, kOptionalUpdateTag);
      break;
    case 2:
      updateUrl = crvText(reply.data, "update_url");
      showUpdatePrompt(reply.data, kRequiredUpdateTag);
      break;
    default: break;
  }
}

void Corvetta::showUpdatePrompt(const CRVDict& data, int tag) {
  const bool optional = tag == kOptionalUpdateTag;
  auto alert = CRVAlterView::initWithTitle(crvLocalized("crv_update_prompt"), crvText(data, "update_msg"), this,
                                           crvLocalized(optional ? "crv_cancel" : "crv_ok"),
                                           optional ? crvLocalized("crv_ok") : "");
  alert->setAlterStyle(CRVAlterView::kStyleCheckbox);
  // The tag is how the click handler tells the prompts apart. It is needed because index 0 means
  // crv_cancel in the optional prompt but crv_ok in the required one.
  alert->setTag(tag);
  alert->show();
}

void Corvetta::CRVAlterView_clickButtonAtIndex(CRVAlterView& alert, std::int64_t index, bool, const std::string&) {
  // Tag 10001 with index 1 opens updateUrl and with index 0 continues start-up; tag 10002 opens
  // updateUrl whatever the index.
  if (alert.tag() == kRequiredUpdateTag || (alert.tag() == kOptionalUpdateTag && index == 1)) {
    BasicSDK::sharedInstance().loadUrl(updateUrl, 2);
  } else if (alert.tag() == kOptionalUpdateTag && index == 0) {
    initOtherSDK(initParams, crvMember(initModeData, "ad_switch"));
  }
}

void Corvetta::initOtherSDK(const CRVDict& parameters, const CRVDict* adSwitch) {
  if (crvShareComp) crvShareComp->init(parameters);
  if (crvAccountComp) crvAccountComp->init(parameters);
  // Null means the reply held no "ad_switch"; the overload without an argument is used then.
  if (adSwitch)
    crvAdstatComp->loadComponents(*adSwitch);
  else
    crvAdstatComp->loadComponents();
}

// For example, {"component": "share", "action": "open"} performs "open:" on the share component
// with a null CRVDict, as there is no "data". A component name that was not loaded is dropped
// without a report.
void Corvetta::sendMessagetoCRVSDK(const CRVDict& message) {
  auto found = crvCompentDic.find(crvText(message, "component"));
  if (found == crvCompentDic.end() || !found->second) return;
  const CRVDict* data = crvMember(message, "data");
  auto component = found->second;  // kept while its operation runs
  component->perform(crvText(message, "action") + ":", data ? *data : CRVDict());
}

// Compares the bare action name, without the ":" that sendMessagetoCRVSDK adds. Only the account
// and share components are asked, so false does not mean that a message to another component would
// be held back.
bool Corvetta::isMethodSupported(const std::string& action) const {
  auto listed = [&](const std::vector<std::string>& methods) {
    for (const auto& method : methods)
      if (method == action) return true;
    return false;
  };
  if (crvAccountComp && listed(crvAccountComp->supportedMethods)) return true;
  return crvShareComp && listed(crvShareComp->supportedMethods);
}

std::string Corvetta::getDeviceID() const { return BasicSDK::sharedInstance().getDeviceID(); }

std::string Corvetta::getDeviceInfo() const { return BasicSDK::sharedInstance().getDeviceInfo(); }

std::string Corvetta::getChannelInfo() const { return crvAccountComp ? crvAccountComp->getChannelInfo() : ""; }

void Corvetta::sendUserInfo(const CRVDict& info) {
  // The shared user is updated before the components are told, so one that reads currentUser
  // during its call sees the new values.
  CRVUser& user = CRVUser::currentUser();
  user.level = crvInteger(info, "level");
  user.vip = crvInteger(info, "vip");
  user.sec = crvText(info, "sec");
  user.roleName = crvText(info, "role_name");
  user.secName = crvText(info, "sec_name");
  if (crvAccountComp) crvAccountComp->sendUserInfo(info);
  crvAdstatComp->sendUserInfo(info);
}

void Corvetta::trackEventWithValue(const std::string& event, const CRVDict& value) {
  crvAdstatComp->trackEventWithValue(event, value);
}

void Corvetta::trackEventWithDetail(const std::string& event, const CRVDict& detail) {
  crvAdstatComp->trackEventWithDetail(event, detail);
}

bool Corvetta::application_handleOpenURL(const std::string& url, const std::string& sourceApplication,
                                         const CRVDict& annotation) {
  // Both components are offered the URL, but only the account component's answer is returned.
  if (crvShareComp) crvShareComp->handleOpenURL(url, sourceApplication, annotation);
  return crvAccountComp && crvAccountComp->handleOpenURL(url, sourceApplication, annotation);
}

template <typename Hook>
void Corvetta::fanOut(Hook hook) {
  std::string names;
  for (const auto& component : crvComp) names += (names.empty() ? "" : ", ") + component->componentType();
  hostkit::systemLog("self.crvComp (%s)", names.c_str());
  // The copy also shares ownership, so a component dropped from crvComp by a hook lives until the
  // loop ends. Components whose cycle() is null are skipped.
  const auto loaded = crvComp;  // a hook may change the list
  for (const auto& component : loaded)
    if (CRVCycleProtocol* hooks = component->cycle()) hook(*hooks);
}

void Corvetta::didFinishLaunchingWithOptions(const CRVDict& options) {
  fanOut([&](CRVCycleProtocol& c) { c.didFinishLaunchingWithOptions(options); });
}
void Corvetta::didBecomeActive() {
  fanOut([](CRVCycleProtocol& c) { c.didBecomeActive(); });
}
void Corvetta::didEnterBackground() {
  fanOut([](CRVCycleProtocol& c) { c.didEnterBackground(); });
}
void Corvetta::willEnterForeground() {
  fanOut([](CRVCycleProtocol& c) { c.willEnterForeground(); });
}
void Corvetta::willTerminate() {
  fanOut([](CRVCycleProtocol& c) { c.willTerminate(); });
}
void Corvetta::didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token) {
  fanOut([&](CRVCycleProtocol& c) { c.didRegisterForRemoteNotificationsWithDeviceToken(token); });
}
void Corvetta::didFailToRegisterForRemoteNotificationsWithError(const std::string& error) {
  fanOut([&](CRVCycleProtocol& c) { c.didFailToRegisterForRemoteNotificationsWithError(error); });
}
void Corvetta::didReceiveRemoteNotification(const CRVDict& payload) {
  fanOut([&](CRVCycleProtocol& c) { c.didReceiveRemoteNotification(payload); });
}
bool Corvetta::handleOpenURL(const std::string& url) {
  fanOut([&](CRVCycleProtocol& c) { c.handleOpenURL(url); });
  // The components' answers are not collected, so the result is false whatever they return.
  return false;
}
void Corvetta::didReceiveLocalNotification(const hostkit::LocalNotification& notification) {
  fanOut([&](CRVCycleProtocol& c) { c.didReceiveLocalNotification(notification); });
}

void Corvetta::showHUD() {
  auto view = mainView().lock();
  if (!view) return;
  // Each call adds another indicator; hideHUD removes all of them, so the calls need not be
  // balanced.
  auto hud = std::make_shared<hostkit::LoadingIndicator>(view->bounds());
  view->addSubview(hud);
  hud->show(true);
}

void Corvetta::hideHUD() {
  auto view = mainView().lock();
  if (!view) return;
  // Iterates over a copy, because removeFromSuperview changes the view's own list. Only direct
  // subviews are examined, and a LoadingIndicator the host put there is removed as well.
  const auto subviews = view->subviews();
  for (const auto& subview : subviews)
    if (auto* hud = dynamic_cast<hostkit::LoadingIndicator*>(subview.get())) {
      hud->hide(true);
      subview->removeFromSuperview();
    }
}

std::string Corvetta::frameworkBundle() {
  const std::string path = hostkit::Bundle::mainBundle().resourcePath() + "/CRVResourse.bundle";
  // With the error_code overload a path that cannot be examined yields "" and does not throw.
  std::error_code error;
  return std::filesystem::is_directory(path, error) ? path : "";
}

std::string Corvetta::imageInBundleWithName(const std::string& name) {
  return crvImageInBundle("CRVResourse.bundle", name);
}

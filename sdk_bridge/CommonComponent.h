#ifndef SDK_BRIDGE_COMMONCOMPONENT_H
#define SDK_BRIDGE_COMMONCOMPONENT_H

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "sdk_bridge/BaseComponent.h"

namespace hostkit {
class Button;
}

// The device-services component, registered with the first component:
// device and package facts, keychain identifiers, web pages over the game,
// the user record, the component action list, the sign notifications and
// the App Store rating road. Actions run on the main thread; the App Store
// lookup runs on a thread of its own, one at a time.
class CommonComponent : public BaseComponent {
 public:
  CommonComponent();

  static std::string componentStyle() { return "common"; }
  std::string style() const override { return componentStyle(); }

  // The App Store id: memory, else the user defaults "APPSTORE_ID"; "" when unknown.
  std::string appstoreID();
  BridgeMap rateMsg = BridgeMap::object();

  // Seconds the App Store lookup may take (a test shortens it).
  double lookupTimeout = 10;

  // MAC of the primary interface as 12 upper-case hex digits; "" on failure.
  static std::string getMacAddress();
  static void saveDataKeyChain(const std::string& value, const std::string& key);
  // The stored text, or nullopt.
  static std::optional<std::string> getDataWithKey(const std::string& key);

  void closeWebView(hostkit::Button& button);
  void showAlert();
  std::string ratingsURL();
  void setAppStoreIDOnMainThread(const std::string& id);
  void checkForConnectivityInBackground();
  // Test driver: whether a lookup is under way.
  bool isLookingUp() const { return m_lookingUp; }

 private:
  std::string rate(const BridgeMap* request);
  std::string openWebView(const BridgeMap& request);
  std::string cfuuid();

  std::string m_appstoreID;
  std::string m_runUuid;
  std::string m_lookupURL;  // written by the lookup thread before it looks up
  std::atomic<bool> m_lookingUp{false};
  std::mutex m_lookupLock;
};

// The marketing name of a hardware model; the model itself when unknown.
std::string deviceNameForModel(const std::string& model);

// The first "trackId" of the lookup reply's "results", as text; nullopt for
// a reply that is no JSON, has no results or no usable id.
std::optional<std::string> lookupTrackId(const std::string& reply);

#endif

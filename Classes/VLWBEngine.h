#ifndef CLASSES_VLWBENGINE_H
#define CLASSES_VLWBENGINE_H

#include <cstdint>
#include <memory>
#include <string>

#include "crane2d/cocoa/CCObject.h"
#include "hostkit/services/MicroblogClient.h"

class VLBaseEventDispatcher;

// Turns the microblog client's callbacks into EVT_WEIBO_ events on the
// context dispatcher (taken when it is made).
class VLWBEngineDelegate {
 public:
  VLWBEngineDelegate();
  hostkit::MicroblogClient::Delegate callbacks();

 private:
  VLBaseEventDispatcher* m_pDispatcher;
};

// The scripts' microblog service: authorisation kept between runs in the
// keychain record "SinaWeiboAuthData", the user's id and name, and posting a
// status with or without a picture. Outcomes arrive as EVT_WEIBO_ events.
// Before init there is no client and every operation does nothing.
// One instance, never freed. Main thread only.
class VLWBEngine : public crane2d::CCObject {
 public:
  using LuaPushedPlain = void;
  static VLWBEngine* sharedInstance();

  std::string uid;
  std::string name;

  bool init(const std::string& appKey, const std::string& appSecret);
  bool initWithURI(const std::string& appKey, const std::string& appSecret, const std::string& redirectURI);
  bool isLoggedIn();
  bool isAuthorizeExpired();
  void login();
  void logout();
  void requestUserInfo();
  void sendWeibo(const std::string& status);
  void shareImage(const std::string& status, const std::string& imagePath);
  void setAuthDataAutoStore(bool autoStore) { m_bAutoStore = autoStore; }
  bool authDataAutoStore() const { return m_bAutoStore; }
  // The expiry in whole seconds since 1970, held in 64 bits.
  void setAuthData(const std::string& userId, const std::string& accessToken, double expiry);
  std::string getAccessToken();
  double getExpirationTimestamp();
  // Stores the authorisation; without a token nothing is stored.
  void storeAuthData();
  void removeAuthData();

  // The client, or null before init (tests drive its authorisation page).
  hostkit::MicroblogClient* client() { return m_pClient.get(); }
  void resetForTests();

 private:
  VLWBEngine() = default;
  void restoreAuthData();

  bool m_bAutoStore = false;
  std::unique_ptr<VLWBEngineDelegate> m_pDelegate;
  std::unique_ptr<hostkit::MicroblogClient> m_pClient;
};

// The event text for a finished request: the path the URL ends with among
// the four the engine knows, else "".
std::string weiboRequestPath(const std::string& url);

#endif

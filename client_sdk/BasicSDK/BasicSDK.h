#ifndef CLIENT_SDK_BASICSDK_BASICSDK_H
#define CLIENT_SDK_BASICSDK_BASICSDK_H

#include <cstdint>
#include <string>

// The entry to the device record and to opening addresses.
class BasicSDK {
 public:
  static BasicSDK& sharedInstance();
  std::string getDeviceID();
  std::string getDeviceInfo();
  std::string getBase64DeviceInfo();
  // Type 2 opens the system browser, 3 the in-app browser, others a page
  // over the game.
  void loadUrl(const std::string& url, std::int64_t type);

 private:
  BasicSDK() = default;
};

#endif

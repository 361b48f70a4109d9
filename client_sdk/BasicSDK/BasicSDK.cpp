/*
 * Gives the host one shared object whose calls go straight to the static functions of CRVDevice
 * and to the web view; it keeps no state of its own.
 */
#include "client_sdk/BasicSDK/BasicSDK.h"

#include "client_sdk/BasicSDK/CRVDevice.h"
#include "client_sdk/view/CRVWebView.h"

BasicSDK& BasicSDK::sharedInstance() {
  static BasicSDK* shared = new BasicSDK();  // lives for the process
  return *shared;
}

std::string BasicSDK::getDeviceID() { return CRVDevice::getDeviceId(); }

std::string BasicSDK::getDeviceInfo() { return CRVDevice::getDeviceInfo(); }

std::string BasicSDK::getBase64DeviceInfo() { return CRVDevice::getBase64DeviceInfo(); }

void BasicSDK::loadUrl(const std::string& url, std::int64_t type) { CRVWebView::loadWebView().loadUrl(url, type); }

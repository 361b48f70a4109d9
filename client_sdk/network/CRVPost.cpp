/*
 * Signs a dictionary, posts it and turns the outcome into a handler call, a log line or a retry
 * prompt. postWithUrl prepares the body once and calls ToRequest; a reply goes through
 * handleReply, a failed transfer through doSomethingToUser, whose alert can lead back to
 * ToRequest. The pending closure or alert owns the call, so the object must be held by a
 * shared_ptr for shared_from_this to work.
 */
#include "client_sdk/network/CRVPost.h"

#include <algorithm>
#include <vector>

#include "client_sdk/BasicSDK/BasicSDK.h"
#include "client_sdk/network/CRVNetwork.h"
#include "client_sdk/public/CRVParameter.h"
#include "client_sdk/public/Corvetta.h"
#include "client_sdk/utils/CRVCrypto.h"
#include "client_sdk/utils/CRVKeyOrder.h"
#include "client_sdk/utils/CRVLocalized.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/foundation/Terminate.h"

std::shared_ptr<CRVPost> CRVPost::postWithUrl(const std::string& url, const CRVDict& body, bool isAlter,
                                              Handler isPostSuccess, Handler isPostFail) {
  auto post = std::make_shared<CRVPost>();
  post->urlstring = url;
  post->bodydata = getPublickDataWithBody(body);
  post->isAlter = isAlter;
  post->successPost = std::move(isPostSuccess);
  post->failPost = std::move(isPostFail);
  post->ToRequest();
  return post;
}

CRVDict CRVPost::getPublickDataWithBody(const CRVDict& body) {
  // A body that is not an object, null included, counts as empty. Entries the caller has under the
  // names set below are overwritten.
  CRVDict data = body.is_object() ? body : CRVDict::object();
  BasicSDK& basic = BasicSDK::sharedInstance();
  data["app_id"] = CRVParameter::currentParameter().appid;
  data["version"] = Corvetta::kSdkVersion;
  data["client_version"] = hostkit::Bundle::mainBundle().infoValue("CFBundleVersion");
  data["device_id"] = basic.getDeviceID();
  data["device"] = basic.getBase64DeviceInfo();
  // Signed over a caller's own "sign" too, which the signature then replaces at the end.
  const std::string sign = getSign(data);
  data.erase("sign");
  data["sign"] = sign;
  return data;
}

// Key names decide only the order. With "7" under the first key and "x" under the second, the
// inner MD5 is taken over "7x", and APP_KEY is appended to that digest's text before the outer
// MD5.
std::string CRVPost::getSign(const CRVDict& parameters) {
  std::vector<std::string> keys;
  for (const auto& entry : parameters.items()) keys.push_back(entry.key());
  std::sort(keys.begin(), keys.end(), crvKeyLess);
  std::string joined;
  for (const auto& key : keys) joined += crvTextOf(parameters[key]);
  return crvMD5(crvMD5(joined) + CRVParameter::currentParameter().appkey);
}

void CRVPost::ToRequest() {
  hostkit::systemLog("==============post data==============");
  hostkit::systemLog("%s", urlstring.c_str());
  hostkit::systemLog("%s", crvJsonText(bodydata).c_str());
  auto self = shared_from_this();  // the request's closures keep this call alive
  request_ = CRVNetwork::sharedNetwork().postRequest(
      urlstring, bodydata, [self](const std::string& bytes) { self->handleReply(bytes); },
      [self](const hostkit::UrlError& error) { self->doSomethingToUser(error); });
}

void CRVPost::handleReply(const std::string& bytes) {
  // request_ and the closures that hold this call refer to each other; dropping it here breaks
  // that cycle once a reply is in.
  request_.reset();
  hostkit::systemLog("%s", bytes.c_str());
  Corvetta::hideHUD();
  auto model = CRVBaseModel::fromReply(bytes);
  const Handler& handler = model->result == CRVBaseModel::kSuccess ? successPost : failPost;
  if (handler) handler(model);
}

void CRVPost::doSomethingToUser(const hostkit::UrlError& error) {
  hostkit::systemLog("isAlter %d", isAlter ? 1 : 0);
  // Without isAlter the failure ends here: the HUD comes down and neither handler is called.
  if (!isAlter) {
    Corvetta::hideHUD();
    hostkit::systemLog("Network Error: %s %ld", error.domain.c_str(), error.code);
    return;
  }
  auto alert = CRVAlterView::initWithTitle("", crvLocalized("crv_server_busy"), this, crvLocalized("crv_retry"),
                                           crvLocalized("crv_logout"));
  alert->data = shared_from_this();  // the alert keeps this call until answered
  alert->show();
}

void CRVPost::CRVAlterView_clickButtonAtIndex(CRVAlterView&, std::int64_t index, bool, const std::string&) {
  // Index 1 is the second title, crv_logout; any other index retries.
  if (index == 1) {
    hostkit::terminate(0);
    return;
  }
  Corvetta::showHUD();
  // The scheduled closure takes over from the alert in keeping this call alive during the delay.
  auto self = shared_from_this();
  hostkit::RunLoop::main().schedule(kRetryDelay, [self] { self->ToRequest(); });
}

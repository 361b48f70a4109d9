#ifndef SDK_BRIDGE_TESSARYTVLHTTPREQUEST_H
#define SDK_BRIDGE_TESSARYTVLHTTPREQUEST_H

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hostkit/net/FormPostOperation.h"
#include "sdk_bridge/BridgeJson.h"

// One form POST for the bridge's queue (see hostkit::FormPostOperation): the
// failure block hears a status other than 200 (code -100), the transfer's
// failure or the time-out (408); the completion block the body. Main thread
// only.
class TessaryTVLHttpRequest : public hostkit::FormPostOperation {
 public:
  using Completion = std::function<void(const std::string& data)>;
  using Failure = std::function<void(const hostkit::UrlError& error)>;

  static std::shared_ptr<TessaryTVLHttpRequest> requestWithURL(const std::string& url);
  explicit TessaryTVLHttpRequest(const std::string& url) : FormPostOperation(url) {}

  // Appends to the body (calls accumulate).
  void setPostBody(const std::string& text) { mutableRequest().body += text; }
  // Replaces the body by the map's form text; false (body unchanged) when a
  // value is neither text nor number.
  bool addParametersToRequest(const BridgeMap& parameters);
  // The form text; nullopt when a value is neither text nor number.
  static std::optional<std::string> parameterStringForDictionary(const BridgeMap& parameters);

  Completion completionhandler;
  Failure failhander;
  bool isWeiboRequest = false;

 private:
  void didReceiveStatus(long status) override;
  void didFail(const hostkit::UrlError& error, bool final) override;
  void didLoad(const std::string& body) override;
};

#endif

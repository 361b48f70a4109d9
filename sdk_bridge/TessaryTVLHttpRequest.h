#ifndef SDK_BRIDGE_TESSARYTVLHTTPREQUEST_H
#define SDK_BRIDGE_TESSARYTVLHTTPREQUEST_H

#include <functional>
#include <memory>
#include <string>

#include "hostkit/app/RunLoop.h"
#include "hostkit/net/OperationQueue.h"
#include "hostkit/net/UrlConnection.h"
#include "sdk_bridge/BridgeJson.h"

// One form POST for the bridge's queue. A status other than 200 calls the
// failure block at once (code -100) and the completion block still runs
// with the body; a time-out calls the failure block once (408); a cancelled
// request calls neither. Main thread only.
class TessaryTVLHttpRequest : public hostkit::Operation {
 public:
  using Completion = std::function<void(const std::string& data)>;
  using Failure = std::function<void(const hostkit::UrlError& error)>;

  static std::shared_ptr<TessaryTVLHttpRequest> requestWithURL(const std::string& url);
  explicit TessaryTVLHttpRequest(const std::string& url);
  ~TessaryTVLHttpRequest() override;

  void setTimeoutInterval(float seconds);
  float timeoutInterval() const { return m_timeoutInterval; }
  // Appends to the body (calls accumulate).
  void setPostBody(const std::string& text);
  // Replaces the body by the map's form text; false (body unchanged) when a
  // value is neither text nor number.
  bool addParametersToRequest(const BridgeMap& parameters);
  // The form text; nullopt when a value is neither text nor number.
  static std::optional<std::string> parameterStringForDictionary(const BridgeMap& parameters);

  Completion completionhandler;
  Failure failhander;
  bool isWeiboRequest = false;

  void start() override;
  void cancel() override { clearDelegatesAndCancel(); }
  void clearDelegatesAndCancel();
  bool isConcurrent() const { return true; }
  const hostkit::UrlRequest& request() const { return m_request; }
  const hostkit::UrlError& error() const { return m_error; }

 private:
  void didReceiveResponse(long status);
  void didFinishLoading();
  void didFail(const hostkit::UrlError& error);
  void timedOut();
  void end();

  hostkit::UrlRequest m_request;
  std::string m_receiveData;
  std::shared_ptr<hostkit::UrlConnection> m_connection;
  hostkit::RunLoop::TimerId m_timer = 0;
  hostkit::UrlError m_error;
  bool m_cancelled = false;
  float m_timeoutInterval = 60;
};

#endif

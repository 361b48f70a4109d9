#ifndef CLIENT_SDK_NETWORK_TVLHTTPREQUEST_H
#define CLIENT_SDK_NETWORK_TVLHTTPREQUEST_H

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client_sdk/utils/CRVJson.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/net/OperationQueue.h"
#include "hostkit/net/UrlConnection.h"

// One form-encoded POST with a time-out. A status other than 200 calls the
// failure closure and the transfer goes on, so the completion closure still
// gets the body; a time-out (domain "Requset timeout", 408) ends the request
// once; a cancelled request reports nothing. Events, timer and closures run
// on the main run loop.
class TVLHttpRequest : public hostkit::Operation {
 public:
  using Completion = std::function<void(const std::string& bytes)>;
  using Failure = std::function<void(const hostkit::UrlError& error)>;
  // The delegate's finish selector: called with the request when it ends.
  using FinishSelector = std::function<void(TVLHttpRequest& request)>;

  static std::shared_ptr<TVLHttpRequest> requestWithURL(const std::string& url);
  explicit TVLHttpRequest(const std::string& url);
  ~TVLHttpRequest() override;

  void setTimeoutInterval(float seconds);
  float timeoutInterval() const { return timeoutInterval_; }
  // Sets the body to the text's UTF-8 bytes.
  void setPostBody(const std::string& text) { request_.body = text; }
  // Sets the body to the form text; false (body unchanged) when a value is
  // neither text nor number.
  bool addParametersToRequest(const CRVDict& parameters);
  // key=value pairs in the dictionary's order joined by "&"; keys as they
  // are, text values percent-escaped, numbers in decimal. None when a value
  // is neither text nor number.
  static std::optional<std::string> parameterStringForDictionary(const CRVDict& parameters);

  Completion completionhandler;
  Failure failhander;
  FinishSelector finishSelector;

  void start() override;
  void cancel() override { clearDelegatesAndCancel(); }
  void clearDelegatesAndCancel();
  bool isConcurrent() const { return true; }

  const hostkit::UrlRequest& request() const { return request_; }
  const hostkit::UrlError& error() const { return error_; }
  // The reply parsed as JSON once the transfer has completed (null before,
  // or when the reply is no JSON).
  const CRVDict& result() const { return result_; }

 private:
  void didReceiveResponse(long status);
  void didFinishLoading();
  void didFail(const hostkit::UrlError& error);
  void timedOut();
  void canceled();
  void done();

  hostkit::UrlRequest request_;
  std::string receiveData_;
  std::shared_ptr<hostkit::UrlConnection> connection_;
  hostkit::RunLoop::TimerId timer_ = 0;
  hostkit::UrlError error_;
  CRVDict result_;
  bool cancelled_ = false;
  float timeoutInterval_ = 60;
};

#endif

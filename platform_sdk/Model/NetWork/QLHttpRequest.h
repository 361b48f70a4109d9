#ifndef PLATFORM_SDK_MODEL_NETWORK_QLHTTPREQUEST_H
#define PLATFORM_SDK_MODEL_NETWORK_QLHTTPREQUEST_H

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hostkit/app/RunLoop.h"
#include "hostkit/net/OperationQueue.h"
#include "hostkit/net/UrlConnection.h"
#include "platform_sdk/Utils/QLJson.h"

// One POST to a platform server, run by the request queue. The finish target
// gets the request with its parsed reply in result() (empty when the
// exchange failed, the body is not JSON or the time-out came first); the
// HTTP status is not examined. In raw mode a success hands over the reply
// bytes instead. A cancelled request calls nothing. Main thread only.
class QLHttpRequest : public hostkit::Operation {
 public:
  using Finish = std::function<void(QLHttpRequest& request)>;
  using RawFinish = std::function<void(const std::string& bytes)>;

  static constexpr const char* kBoundaryPrefix = "0xKhTmLbOuNdArY-";

  static std::shared_ptr<QLHttpRequest> requestWithURL(const std::string& url);
  explicit QLHttpRequest(const std::string& url);
  ~QLHttpRequest() override;

  // The absolute time-out of the whole exchange, also the transfer's own.
  void setTimeoutInterval(float seconds);
  float timeoutInterval() const { return timeoutInterval_; }
  // A multipart form of the dictionary's entries, in its order; the entry
  // "QLfile" holds field name -> bytes, each sent as a file part.
  void setPostFormWithDic(const QLDict& form);
  // Appends the text to the body.
  void setPostBody(const std::string& text);
  // Adds one header field per entry (added after the body's own fields).
  void setHTTPHeaderWithDic(const QLDict& header);

  // The finish target (the delegate and its finish operation in one).
  Finish finishTarget;
  RawFinish rawFinishTarget;
  bool isWeiboRequest = false;

  void clearDelegatesAndCancel();
  void start() override;
  void cancel() override;
  bool isConcurrent() const { return true; }
  bool isCancelled() const { return cancelled_; }

  const QLDict& result() const { return result_; }
  const hostkit::UrlRequest& request() const { return request_; }
  const hostkit::UrlError& error() const { return error_; }

  // The text of a form or header value; nothing for a value neither text nor number.
  static std::optional<std::string> fieldText(const QLDict& form, const std::string& key);

 private:
  void didFinishLoading();
  void didFail(const hostkit::UrlError& error);
  void requestTimeout();
  void canceled();
  void done();

  hostkit::UrlRequest request_;
  std::string receiveData_;
  std::shared_ptr<hostkit::UrlConnection> connection_;
  hostkit::RunLoop::TimerId timer_ = 0;
  hostkit::UrlError error_;
  QLDict result_ = QLDict::object();
  float timeoutInterval_ = 60;
  bool cancelled_ = false;
};

#endif

#ifndef PLATFORM_SDK_MODEL_NETWORK_QLDOWNLOADREQUEST_H
#define PLATFORM_SDK_MODEL_NETWORK_QLDOWNLOADREQUEST_H

#include <functional>
#include <memory>
#include <string>

#include "hostkit/app/RunLoop.h"
#include "hostkit/net/OperationQueue.h"
#include "hostkit/net/UrlConnection.h"

// A GET of a file (the logo, an avatar), answered from the URL cache when a
// stored reply exists, however old. The finish target gets the bytes
// whatever the status; the fail target is called on failure or time-out.
// The target is held weakly: once it is gone nothing is called. Main thread only.
class QLDownLoadRequest : public hostkit::Operation {
 public:
  using Finish = std::function<void(const std::string& bytes)>;
  using Fail = std::function<void()>;

  static constexpr float kTimeout = 30;

  static std::shared_ptr<QLDownLoadRequest> requestWithURL(const std::string& url);
  explicit QLDownLoadRequest(const std::string& url);
  ~QLDownLoadRequest() override;

  std::weak_ptr<void> delegate;
  Finish finishTarget;
  Fail failTarget;

  void clearDelegatesAndCancel();
  void start() override;
  void cancel() override;
  bool isConcurrent() const { return true; }
  const hostkit::UrlRequest& request() const { return request_; }
  const hostkit::UrlError& error() const { return error_; }

 private:
  void didFinishLoading(long status);
  void didFail();
  void requestTimeout();
  void canceled();
  void done();
  bool targetAlive() const { return !delegate.expired(); }

  hostkit::UrlRequest request_;
  std::string receiveData_;
  long status_ = 0;
  std::shared_ptr<hostkit::UrlConnection> connection_;
  hostkit::RunLoop::TimerId timer_ = 0;
  hostkit::UrlError error_;
  bool cancelled_ = false;
};

#endif

/*
 * Runs one download as a queue operation that ends through done, which drops the connection and
 * finishes the operation. start either posts a cached reply to the main run loop or opens a
 * connection with a timer beside it. Success, failure and time-out go on to a target if the
 * delegate is still alive, while a cancelled download ends without calling one.
 */
#include "platform_sdk/Model/NetWork/QLDownLoadRequest.h"

#include "hostkit/net/UrlCache.h"

std::shared_ptr<QLDownLoadRequest> QLDownLoadRequest::requestWithURL(const std::string& url) {
  return std::make_shared<QLDownLoadRequest>(url);
}

QLDownLoadRequest::QLDownLoadRequest(const std::string& url) {
  request_.url = url;
  request_.timeout = kTimeout;
}

QLDownLoadRequest::~QLDownLoadRequest() {
  if (connection_) connection_->cancel();
  if (timer_) hostkit::RunLoop::main().cancel(timer_);
}

void QLDownLoadRequest::start() {
  // A download cancelled while waiting must still finish here, or its queue would keep waiting for
  // it.
  if (isFinished() || cancelled_) {
    done();
    return;
  }
  markExecuting();
  std::weak_ptr<QLDownLoadRequest> weak = std::static_pointer_cast<QLDownLoadRequest>(shared_from_this());
  if (std::optional<std::string> cached = hostkit::UrlCache::shared().cachedReply(request_.url)) {
    receiveData_ = *cached;
    // Posted, not called directly, so the target runs after start has returned. Status 0 keeps
    // didFinishLoading from storing the cached bytes again.
    hostkit::RunLoop::main().post([weak] {
      if (auto self = weak.lock()) self->didFinishLoading(0);
    });
    return;
  }
  hostkit::UrlConnection::Delegate events;
  events.didReceiveResponse = [weak](long status) {
    if (auto self = weak.lock()) {
      // A new response begins a new body, so bytes of an earlier one are dropped.
      self->receiveData_.clear();
      self->status_ = status;
    }
  };
  events.didReceiveData = [weak](const std::string& bytes) {
    if (auto self = weak.lock()) self->receiveData_ += bytes;
  };
  events.didFinishLoading = [weak] {
    if (auto self = weak.lock()) self->didFinishLoading(self->status_);
  };
  events.didFail = [weak](const hostkit::UrlError&) {
    if (auto self = weak.lock()) self->didFail();
  };
  connection_ = hostkit::UrlConnection::start(request_, events);
  timer_ = hostkit::RunLoop::main().schedule(kTimeout, [weak] {
    if (auto self = weak.lock()) self->requestTimeout();
  });
}

void QLDownLoadRequest::didFinishLoading(long status) {
  if (cancelled_) return canceled();
  if (status == 200) hostkit::UrlCache::shared().storeReply(request_.url, receiveData_);
  // The operation is finished before the target runs, so the target already sees it as ended.
  done();
  if (finishTarget && targetAlive()) finishTarget(receiveData_);
}

void QLDownLoadRequest::didFail() {
  if (cancelled_) return canceled();
  receiveData_.clear();
  done();
  if (failTarget && targetAlive()) failTarget();
}

void QLDownLoadRequest::requestTimeout() {
  // The timer has fired, so the destructor has nothing left to cancel. done leaves the timer
  // running, which is why a download that ended earlier can still get here and is turned away by
  // the next test.
  timer_ = 0;
  if (isFinished()) return;
  if (connection_) connection_->cancel();
  didFail();
}

void QLDownLoadRequest::cancel() {
  if (cancelled_ || isFinished()) return;
  // Before start this flag is all that changes; start then sees it and finishes without opening a
  // connection.
  cancelled_ = true;
  if (isExecuting()) canceled();
}

void QLDownLoadRequest::clearDelegatesAndCancel() {
  cancel();
  delegate.reset();
  finishTarget = nullptr;
  failTarget = nullptr;
}

void QLDownLoadRequest::canceled() {
  error_ = hostkit::UrlError{"QLDownLoadRequest", 123, ""};
  done();
}

void QLDownLoadRequest::done() {
  if (connection_) {
    connection_->cancel();
    connection_.reset();
  }
  hostkit::Operation::finish();
}

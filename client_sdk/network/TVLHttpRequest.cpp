#include "client_sdk/network/TVLHttpRequest.h"

#include "hostkit/foundation/PercentEscape.h"
#include "hostkit/foundation/SystemLog.h"

std::shared_ptr<TVLHttpRequest> TVLHttpRequest::requestWithURL(const std::string& url) {
  return std::make_shared<TVLHttpRequest>(url);
}

TVLHttpRequest::TVLHttpRequest(const std::string& url) {
  request_.url = url;
  request_.method = "POST";
  request_.cachePolicy = hostkit::CachePolicy::ReloadIgnoringCache;  // replies are never cached
  request_.setHeader("Content-Type", "application/x-www-form-urlencoded");
}

TVLHttpRequest::~TVLHttpRequest() {
  if (connection_) connection_->cancel();
  if (timer_) hostkit::RunLoop::main().cancel(timer_);
}

void TVLHttpRequest::setTimeoutInterval(float seconds) {
  timeoutInterval_ = seconds;
  request_.timeout = seconds;
}

std::optional<std::string> TVLHttpRequest::parameterStringForDictionary(const CRVDict& parameters) {
  std::string form;
  if (!parameters.is_object()) return form;
  for (const auto& entry : parameters.items()) {
    std::string value;
    if (entry.value().is_string())
      value = hostkit::percentEscapeFormValue(entry.value().get<std::string>());
    else if (entry.value().is_number())
      value = crvTextOf(entry.value());
    else
      return std::nullopt;
    if (!form.empty()) form += "&";
    form += entry.key() + "=" + value;
  }
  return form;
}

bool TVLHttpRequest::addParametersToRequest(const CRVDict& parameters) {
  std::optional<std::string> form = parameterStringForDictionary(parameters);
  if (!form) return false;
  request_.body = *form;
  request_.setHeader("Content-Type", "application/x-www-form-urlencoded");
  return true;
}

void TVLHttpRequest::start() {
  if (isFinished() || cancelled_) {
    done();
    return;
  }
  markExecuting();
  receiveData_.clear();
  std::weak_ptr<TVLHttpRequest> weak = std::static_pointer_cast<TVLHttpRequest>(shared_from_this());
  // Each event finds out first whether the request was cancelled meanwhile.
  auto guarded = [weak](auto handler) {
    return [weak, handler](auto&&... args) {
      auto self = weak.lock();
      if (!self || self->isFinished()) return;
      if (self->cancelled_) return self->canceled();
      handler(*self, args...);
    };
  };
  hostkit::UrlConnection::Delegate delegate;
  delegate.didReceiveResponse = guarded([](TVLHttpRequest& self, long status) { self.didReceiveResponse(status); });
  delegate.didReceiveData = guarded([](TVLHttpRequest& self, const std::string& bytes) { self.receiveData_ += bytes; });
  delegate.didFinishLoading = guarded([](TVLHttpRequest& self) { self.didFinishLoading(); });
  delegate.didFail = guarded([](TVLHttpRequest& self, const hostkit::UrlError& error) { self.didFail(error); });
  connection_ = hostkit::UrlConnection::start(request_, delegate);
  timer_ = hostkit::RunLoop::main().schedule(timeoutInterval_, [weak] {
    if (auto self = weak.lock()) self->timedOut();
  });
}

void TVLHttpRequest::didReceiveResponse(long status) {
  if (status != 200 && failhander) failhander(hostkit::UrlError{"status code not 200", -100, ""});
  receiveData_.clear();
}

void TVLHttpRequest::didFinishLoading() {
  done();
  if (completionhandler) completionhandler(receiveData_);
  result_ = CRVDict::parse(receiveData_, nullptr, false);
  if (result_.is_discarded()) result_ = nullptr;
  if (finishSelector) finishSelector(*this);
}

void TVLHttpRequest::didFail(const hostkit::UrlError& error) {
  done();
  if (failhander) failhander(error);
  if (finishSelector) finishSelector(*this);
}

void TVLHttpRequest::timedOut() {
  timer_ = 0;
  if (isFinished()) return;
  // done() drops the transfer first, so no later event reports the request again.
  didFail(hostkit::UrlError{"Requset timeout", 408, "Requset timeout"});
  cancelled_ = true;
}

void TVLHttpRequest::canceled() {
  error_ = hostkit::UrlError{"GPHttpRequest", 123, ""};
  done();
}

void TVLHttpRequest::clearDelegatesAndCancel() {
  cancelled_ = true;
  canceled();
}

void TVLHttpRequest::done() {
  if (timer_) {
    hostkit::RunLoop::main().cancel(timer_);
    timer_ = 0;
  }
  if (connection_) {
    connection_->cancel();
    connection_.reset();
  }
  finish();
}

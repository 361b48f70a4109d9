/*
 * Runs one POST and turns its connection events and a run-loop timer into the subclass hooks.
 * start() opens the transfer and arms the timer; completion, failure, time-out and cancelling all
 * pass through end(), which drops both and finishes the operation. The operation must be owned by
 * a shared_ptr, since start() takes a weak pointer to itself for the callbacks.
 */
#include "hostkit/net/FormPostOperation.h"

namespace hostkit {

FormPostOperation::FormPostOperation(const std::string& url) {
  request_.url = url;
  request_.method = "POST";
  request_.cachePolicy = CachePolicy::ReloadIgnoringCache;  // replies are never cached
  request_.setHeader("Content-Type", "application/x-www-form-urlencoded");
}

FormPostOperation::~FormPostOperation() {
  if (connection_) connection_->cancel();
  if (timer_) RunLoop::main().cancel(timer_);
}

void FormPostOperation::setTimeoutInterval(float seconds) {
  timeoutInterval_ = seconds;
  request_.timeout = seconds;
}

void FormPostOperation::setFormBody(const std::string& form) {
  request_.body = form;
  request_.setHeader("Content-Type", "application/x-www-form-urlencoded");
}

void FormPostOperation::start() {
  if (isFinished() || cancelled_) {
    end();
    return;
  }
  markExecuting();
  receiveData_.clear();
  std::weak_ptr<FormPostOperation> weak = std::static_pointer_cast<FormPostOperation>(shared_from_this());
  // An event after the end (a time-out, a cancel) reports nothing.
  auto guarded = [weak](auto handler) {
    return [weak, handler](auto&&... args) {
      // The locked pointer keeps the operation alive through the handler, even if end() makes the
      // queue release it.
      auto self = weak.lock();
      if (self && !self->isFinished() && !self->cancelled_) handler(*self, args...);
    };
  };
  UrlConnection::Delegate delegate;
  delegate.didReceiveResponse = guarded([](FormPostOperation& self, long status) {
    self.didReceiveStatus(status);
    if (status != 200) self.didFail(UrlError{"status code not 200", -100, ""}, false);
    // Bytes gathered before this response are dropped, so the body belongs to the latest one.
    self.receiveData_.clear();
  });
  delegate.didReceiveData =
      guarded([](FormPostOperation& self, const std::string& bytes) { self.receiveData_ += bytes; });
  delegate.didFinishLoading = guarded([](FormPostOperation& self) {
    // Finishing before the hook runs means a cancel made inside the hook reports nothing further.
    self.end();
    self.didLoad(self.receiveData_);
  });
  delegate.didFail = guarded([](FormPostOperation& self, const UrlError& error) {
    self.end();
    self.didFail(error, true);
  });
  connection_ = UrlConnection::start(request_, delegate);
  timer_ = RunLoop::main().schedule(timeoutInterval_, [weak] {
    if (auto self = weak.lock()) self->timedOut();
  });
}

void FormPostOperation::timedOut() {
  // The timer has already fired, so end() must not cancel its id.
  timer_ = 0;
  if (isFinished()) return;
  end();  // drops the transfer first, so no later event reports the request again
  didFail(UrlError{"Requset timeout", 408, "Requset timeout"}, true);
}

void FormPostOperation::clearDelegatesAndCancel() {
  cancelled_ = true;
  error_ = UrlError{"GPHttpRequest", 123, ""};
  end();
}

void FormPostOperation::end() {
  if (timer_) {
    RunLoop::main().cancel(timer_);
    timer_ = 0;
  }
  if (connection_) {
    connection_->cancel();
    connection_.reset();
  }
  // Comes last, because the queue may start the next operation from inside it.
  finish();
}

}  // namespace hostkit

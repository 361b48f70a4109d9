/*
 * Sends one POST as a queue operation and hands the reply to a target, parsed as JSON or raw when
 * isWeiboRequest is set. The body, headers and timeout are collected in request_ and must be set
 * before start, which passes them to the connection. Connection events and the timer hold the
 * request weakly and lead to didFinishLoading or didFail; both go through done before calling a
 * target. Cancelling ends the operation with an error and no call.
 */
#include "platform_sdk/Model/NetWork/QLHttpRequest.h"

#include <cstdio>

#include "hostkit/foundation/SystemLog.h"
#include "hostkit/foundation/Uuid.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {

// A part name goes inside double quotes: a quote, CR or LF in it would end
// the name or the header early, so only those are percent-escaped; every
// other byte, "%" too, reaches the server as given.
std::string quotedName(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == '"' || c == '\r' || c == '\n') {
      // Room for the percent sign, two digits and the closing zero: a quote becomes %22 and a CR
      // %0D.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<QLHttpRequest> QLHttpRequest::requestWithURL(const std::string& url) {
  return std::make_shared<QLHttpRequest>(url);
}

QLHttpRequest::QLHttpRequest(const std::string& url) {
  request_.url = url;
  request_.method = "POST";
  request_.cachePolicy = hostkit::CachePolicy::ReloadIgnoringCache;  // replies are never cached
  request_.timeout = timeoutInterval_;
}

QLHttpRequest::~QLHttpRequest() {
  if (connection_) connection_->cancel();
  if (timer_) hostkit::RunLoop::main().cancel(timer_);
}

void QLHttpRequest::setTimeoutInterval(float seconds) {
  // Kept twice: the copy in request_ goes to the connection, the member sets the timer that start
  // schedules.
  timeoutInterval_ = seconds;
  request_.timeout = seconds;
}

std::optional<std::string> QLHttpRequest::fieldText(const QLDict& form, const std::string& key) {
  return QLUtility::safeString(form, key);
}

void QLHttpRequest::setPostFormWithDic(const QLDict& form) {
  const std::string boundary = kBoundaryPrefix + hostkit::newUuidString();
  request_.headers.emplace_back("Content-Type", "multipart/form-data; charset=utf-8; boundary=" + boundary);
  // The CRLF in front belongs to the delimiter, not to the part before it, so values and file
  // bytes are appended with nothing after them.
  const std::string delimiter = "\r\n--" + boundary + "\r\n";
  std::string body;
  if (form.is_object()) {
    for (const auto& entry : form.items()) {
      const std::string& key = entry.key();
      if (key.empty()) continue;
      // This key is no field of its own: it holds an object of part names and file contents, and
      // each non-empty name with a string becomes a file part.
      if (key == "QLfile") {
        if (!entry.value().is_object()) continue;
        for (const auto& file : entry.value().items()) {
          if (file.key().empty() || !file.value().is_string()) continue;
          body += delimiter + "Content-Disposition: form-data; name=\"" + quotedName(file.key()) +
                  "\"; filename=\"QLfile\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                  file.value().get<std::string>();
        }
        continue;
      }
      std::optional<std::string> value = fieldText(form, key);
      // A value that cannot be read as text leaves the whole part out, instead of sending an empty
      // one.
      if (!value) continue;
      body += delimiter + "Content-Disposition: form-data; name=\"" + quotedName(key) + "\"\r\n\r\n" + *value;
    }
  }
  // Written even when the form is empty or no object; the two dashes after the boundary mark the
  // end of the body.
  body += "\r\n--" + boundary + "--\r\n";
  request_.body = body;
}

// Appends, whereas setPostFormWithDic replaces the body, so a form set afterwards discards this
// text.
void QLHttpRequest::setPostBody(const std::string& text) { request_.body += text; }

void QLHttpRequest::setHTTPHeaderWithDic(const QLDict& header) {
  if (!header.is_object()) return;
  for (const auto& entry : header.items()) {
    if (entry.key().empty()) continue;
    std::optional<std::string> value = fieldText(header, entry.key());
    if (!value) continue;
    // A field value may not hold a line break: it would start a new field.
    if (value->find_first_of("\r\n") != std::string::npos) {
      hostkit::systemLog("QLHttpRequest: header field %s not sent: its value holds a line break", entry.key().c_str());
      continue;
    }
    request_.headers.emplace_back(entry.key(), *value);
  }
}

void QLHttpRequest::start() {
  // A request cancelled while waiting still has to finish, or its queue would keep waiting for it.
  if (isFinished() || cancelled_) {
    done();
    return;
  }
  markExecuting();
  receiveData_.clear();
  std::weak_ptr<QLHttpRequest> weak = std::static_pointer_cast<QLHttpRequest>(shared_from_this());
  hostkit::UrlConnection::Delegate delegate;
  // The status is not looked at, so the body of an HTTP error reply reaches the target like any
  // other.
  delegate.didReceiveResponse = [weak](long) {
    if (auto self = weak.lock()) self->receiveData_.clear();
  };
  delegate.didReceiveData = [weak](const std::string& bytes) {
    if (auto self = weak.lock()) self->receiveData_ += bytes;
  };
  delegate.didFinishLoading = [weak] {
    if (auto self = weak.lock()) self->didFinishLoading();
  };
  delegate.didFail = [weak](const hostkit::UrlError& error) {
    if (auto self = weak.lock()) self->didFail(error);
  };
  connection_ = hostkit::UrlConnection::start(request_, delegate);
  timer_ = hostkit::RunLoop::main().schedule(timeoutInterval_, [weak] {
    if (auto self = weak.lock()) self->requestTimeout();
  });
}

void QLHttpRequest::didFinishLoading() {
  if (cancelled_) return canceled();
  // Comes before the targets, so they see a finished operation whose connection is gone.
  done();
  if (isWeiboRequest) {
    if (rawFinishTarget) rawFinishTarget(receiveData_);
    return;
  }
  // Parsing runs without exceptions: a malformed or empty reply gives a discarded value, which is
  // swapped for an empty object so the target can look up keys in it.
  result_ = QLDict::parse(receiveData_, nullptr, false);
  if (result_.is_discarded()) result_ = QLDict::object();
  if (finishTarget) finishTarget(*this);
}

void QLHttpRequest::didFail(const hostkit::UrlError& error) {
  if (cancelled_) return canceled();
  receiveData_.clear();
  // Failure is reported through the same finishTarget as success, so the error is stored first for
  // the target to tell them apart. This also holds when isWeiboRequest is set.
  error_ = error;
  done();
  if (finishTarget) finishTarget(*this);
}

void QLHttpRequest::requestTimeout() {
  // The timer has fired and needs no cancelling by the destructor. It is not stopped by done, so
  // it can also fire after the request has ended; the next test ignores that case.
  timer_ = 0;
  if (isFinished()) return;
  // The transfer is dropped first, so the failure is reported once.
  if (connection_) connection_->cancel();
  didFail(hostkit::UrlError{"Requset timeout", 408, "Requset timeout"});
}

void QLHttpRequest::cancel() {
  if (cancelled_ || isFinished()) return;
  cancelled_ = true;
  // An exchange under way ends now; a waiting one when the queue starts it.
  if (isExecuting()) canceled();
}

void QLHttpRequest::clearDelegatesAndCancel() {
  cancel();
  finishTarget = nullptr;
  rawFinishTarget = nullptr;
}

// Records the error and finishes without calling a target, so whoever cancels must not wait for a
// reply.
void QLHttpRequest::canceled() {
  error_ = hostkit::UrlError{"QLHttpRequest", 123, ""};
  done();
}

void QLHttpRequest::done() {
  if (connection_) {
    // The transfer is stopped and released before the operation is marked as finished.
    connection_->cancel();
    connection_.reset();
  }
  hostkit::Operation::finish();
}

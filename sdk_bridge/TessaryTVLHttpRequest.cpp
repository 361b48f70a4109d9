#include "sdk_bridge/TessaryTVLHttpRequest.h"

#include "hostkit/foundation/PercentEscape.h"
#include "hostkit/foundation/SystemLog.h"

std::shared_ptr<TessaryTVLHttpRequest> TessaryTVLHttpRequest::requestWithURL(const std::string& url) {
  return std::make_shared<TessaryTVLHttpRequest>(url);
}

TessaryTVLHttpRequest::TessaryTVLHttpRequest(const std::string& url) {
  m_request.url = url;
  m_request.method = "POST";
  m_request.cachePolicy = hostkit::CachePolicy::ReloadIgnoringCache;  // replies are never cached
  m_request.setHeader("Content-Type", "application/x-www-form-urlencoded");
}

TessaryTVLHttpRequest::~TessaryTVLHttpRequest() {
  if (m_connection) m_connection->cancel();
  if (m_timer) hostkit::RunLoop::main().cancel(m_timer);
}

void TessaryTVLHttpRequest::setTimeoutInterval(float seconds) {
  m_timeoutInterval = seconds;
  m_request.timeout = seconds;
}

void TessaryTVLHttpRequest::setPostBody(const std::string& text) { m_request.body += text; }

std::optional<std::string> TessaryTVLHttpRequest::parameterStringForDictionary(const BridgeMap& parameters) {
  std::string form;
  if (!parameters.is_object()) return form;
  for (const auto& entry : parameters.items()) {
    std::string value;
    if (entry.value().is_string())
      value = hostkit::percentEscapeFormValue(entry.value().get<std::string>());
    else if (entry.value().is_number())
      value = entry.value().dump();
    else
      return std::nullopt;
    if (!form.empty()) form += "&";
    form += entry.key() + "=" + value;
  }
  return form;
}

bool TessaryTVLHttpRequest::addParametersToRequest(const BridgeMap& parameters) {
  std::optional<std::string> form = parameterStringForDictionary(parameters);
  if (!form) {
    hostkit::systemLog("%s requests only accept NSString, NSNumber and NSData parameters.",
                       m_request.method.c_str());
    return false;
  }
  m_request.body = *form;
  m_request.setHeader("Content-Type", "application/x-www-form-urlencoded");
  return true;
}

void TessaryTVLHttpRequest::start() {
  if (isFinished() || m_cancelled) {
    end();
    return;
  }
  markExecuting();
  m_receiveData.clear();
  std::weak_ptr<TessaryTVLHttpRequest> weak = std::static_pointer_cast<TessaryTVLHttpRequest>(shared_from_this());
  hostkit::UrlConnection::Delegate delegate;
  delegate.didReceiveResponse = [weak](long status) {
    if (auto self = weak.lock()) self->didReceiveResponse(status);
  };
  delegate.didReceiveData = [weak](const std::string& bytes) {
    if (auto self = weak.lock()) self->m_receiveData += bytes;
  };
  delegate.didFinishLoading = [weak] {
    if (auto self = weak.lock()) self->didFinishLoading();
  };
  delegate.didFail = [weak](const hostkit::UrlError& error) {
    if (auto self = weak.lock()) self->didFail(error);
  };
  m_connection = hostkit::UrlConnection::start(m_request, delegate);
  m_timer = hostkit::RunLoop::main().schedule(m_timeoutInterval, [weak] {
    if (auto self = weak.lock()) self->timedOut();
  });
}

void TessaryTVLHttpRequest::didReceiveResponse(long status) {
  hostkit::systemLog("status code:%ld", status);
  if (status != 200 && failhander) failhander(hostkit::UrlError{"status code not 200", -100, ""});
  m_receiveData.clear();
}

void TessaryTVLHttpRequest::didFinishLoading() {
  end();
  hostkit::systemLog("http responseText:%s", m_receiveData.c_str());
  if (completionhandler) completionhandler(m_receiveData);
}

void TessaryTVLHttpRequest::didFail(const hostkit::UrlError& error) {
  hostkit::systemLog("NSURLConnection error: %s", error.description.c_str());
  end();
  if (failhander) failhander(error);
}

void TessaryTVLHttpRequest::timedOut() {
  m_timer = 0;
  if (isFinished()) return;
  // The transfer is dropped first, so the failure is reported once.
  if (m_connection) m_connection->cancel();
  didFail(hostkit::UrlError{"Requset timeout", 408, "Requset timeout"});
  m_error = hostkit::UrlError{"GPHttpRequest", 123, ""};
}

void TessaryTVLHttpRequest::clearDelegatesAndCancel() {
  m_cancelled = true;
  m_error = hostkit::UrlError{"GPHttpRequest", 123, ""};
  end();
}

void TessaryTVLHttpRequest::end() {
  if (m_connection) {
    m_connection->cancel();
    m_connection.reset();
  }
  finish();
}

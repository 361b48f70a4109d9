#ifndef HOSTKIT_NET_FORMPOSTOPERATION_H
#define HOSTKIT_NET_FORMPOSTOPERATION_H

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hostkit/app/RunLoop.h"
#include "hostkit/foundation/PercentEscape.h"
#include "hostkit/net/OperationQueue.h"
#include "hostkit/net/UrlConnection.h"

namespace hostkit {

// One form-encoded POST run as an operation, with a time-out on the main
// run loop: the core the SDKs' request classes share. A status other than
// 200 is reported as a failure ("status code not 200", -100) and the
// transfer goes on, so the body still arrives; a time-out ("Requset
// timeout", 408) ends the request and is reported once; a cancelled request
// reports nothing more. Hooks run on the main run loop.
class FormPostOperation : public Operation {
 public:
  explicit FormPostOperation(const std::string& url);
  ~FormPostOperation() override;

  void setTimeoutInterval(float seconds);
  float timeoutInterval() const { return timeoutInterval_; }
  const UrlRequest& request() const { return request_; }
  const UrlError& error() const { return error_; }

  void start() override;
  void cancel() override { clearDelegatesAndCancel(); }
  void clearDelegatesAndCancel();
  bool isConcurrent() const { return true; }

  // key=value pairs of a JSON object in its order joined by "&": keys as
  // they are, texts percent-escaped, numbers as `numberText` writes them.
  // None when a value is neither text nor number; "" for a non-object.
  template <class Json>
  static std::optional<std::string> formText(const Json& parameters,
                                             const std::function<std::string(const Json&)>& numberText);

 protected:
  // Sets the body to the form text (and the form content type).
  void setFormBody(const std::string& form);
  UrlRequest& mutableRequest() { return request_; }

  // The reply's status, before its body.
  virtual void didReceiveStatus(long /*status*/) {}
  // A failure: `final` for the transfer's failure or the time-out (the
  // operation has then finished), not for a status other than 200.
  virtual void didFail(const UrlError& error, bool final) = 0;
  // The whole body; the operation has finished.
  virtual void didLoad(const std::string& body) = 0;

 private:
  void timedOut();
  void end();

  UrlRequest request_;
  std::string receiveData_;
  std::shared_ptr<UrlConnection> connection_;
  RunLoop::TimerId timer_ = 0;
  UrlError error_;
  bool cancelled_ = false;
  float timeoutInterval_ = 60;
};

template <class Json>
std::optional<std::string> FormPostOperation::formText(const Json& parameters,
                                                       const std::function<std::string(const Json&)>& numberText) {
  std::string form;
  if (!parameters.is_object()) return form;
  for (const auto& entry : parameters.items()) {
    std::string value;
    if (entry.value().is_string())
      value = percentEscapeFormValue(entry.value().template get<std::string>());
    else if (entry.value().is_number())
      value = numberText(entry.value());
    else
      return std::nullopt;
    if (!form.empty()) form += "&";
    form += entry.key() + "=" + value;
  }
  return form;
}

}  // namespace hostkit

#endif

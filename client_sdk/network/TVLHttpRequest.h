#ifndef CLIENT_SDK_NETWORK_TVLHTTPREQUEST_H
#define CLIENT_SDK_NETWORK_TVLHTTPREQUEST_H

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client_sdk/utils/CRVJson.h"
#include "hostkit/net/FormPostOperation.h"

// One form-encoded POST with a time-out (see hostkit::FormPostOperation):
// the failure closure hears a status other than 200, the transfer's failure
// or the time-out; the completion closure the body; the delegate's finish
// selector the end of the request either way.
class TVLHttpRequest : public hostkit::FormPostOperation {
 public:
  using Completion = std::function<void(const std::string& bytes)>;
  using Failure = std::function<void(const hostkit::UrlError& error)>;
  // The delegate's finish selector: called with the request when it ends.
  using FinishSelector = std::function<void(TVLHttpRequest& request)>;

  static std::shared_ptr<TVLHttpRequest> requestWithURL(const std::string& url);
  explicit TVLHttpRequest(const std::string& url) : FormPostOperation(url) {}

  // Sets the body to the text's UTF-8 bytes.
  void setPostBody(const std::string& text) { mutableRequest().body = text; }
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

  // The reply parsed as JSON once the transfer has completed (null before,
  // or when the reply is no JSON).
  const CRVDict& result() const { return result_; }

 private:
  void didFail(const hostkit::UrlError& error, bool final) override;
  void didLoad(const std::string& body) override;

  CRVDict result_;
};

#endif

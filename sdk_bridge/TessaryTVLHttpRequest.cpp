/*
 * Builds the form body of a POST and passes its outcome to the two optional handlers.
 */
#include "sdk_bridge/TessaryTVLHttpRequest.h"

#include "hostkit/foundation/SystemLog.h"

std::shared_ptr<TessaryTVLHttpRequest> TessaryTVLHttpRequest::requestWithURL(const std::string& url) {
  return std::make_shared<TessaryTVLHttpRequest>(url);
}

std::optional<std::string> TessaryTVLHttpRequest::parameterStringForDictionary(const BridgeMap& parameters) {
  return formText<BridgeMap>(parameters, [](const BridgeMap& number) { return number.dump(); });
}

bool TessaryTVLHttpRequest::addParametersToRequest(const BridgeMap& parameters) {
  std::optional<std::string> form = parameterStringForDictionary(parameters);
  // The form is built in full before the body is touched, so a refused value changes nothing.
  if (!form) {
    hostkit::systemLog("%s requests only accept NSString, NSNumber and NSData parameters.", request().method.c_str());
    return false;
  }
  setFormBody(*form);
  return true;
}

void TessaryTVLHttpRequest::didReceiveStatus(long status) { hostkit::systemLog("status code:%ld", status); }

// The handler hears each failure reported here, but only a final one is logged.
void TessaryTVLHttpRequest::didFail(const hostkit::UrlError& error, bool final) {
  if (final) hostkit::systemLog("NSURLConnection error: %s", error.description.c_str());
  if (failhander) failhander(error);
}

void TessaryTVLHttpRequest::didLoad(const std::string& body) {
  hostkit::systemLog("http responseText:%s", body.c_str());
  // Calling an empty std::function would throw, so an unset handler is skipped.
  if (completionhandler) completionhandler(body);
}

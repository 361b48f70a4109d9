/*
 * Encodes a dictionary as the form body and passes the end of a transfer on to the closures.
 */
#include "client_sdk/network/TVLHttpRequest.h"

std::shared_ptr<TVLHttpRequest> TVLHttpRequest::requestWithURL(const std::string& url) {
  return std::make_shared<TVLHttpRequest>(url);
}

std::optional<std::string> TVLHttpRequest::parameterStringForDictionary(const CRVDict& parameters) {
  return formText<CRVDict>(parameters, crvTextOf);
}

bool TVLHttpRequest::addParametersToRequest(const CRVDict& parameters) {
  std::optional<std::string> form = parameterStringForDictionary(parameters);
  if (!form) return false;
  setFormBody(*form);
  return true;
}

// A failure that is not final reaches failhander alone; finishSelector waits for the final one.
void TVLHttpRequest::didFail(const hostkit::UrlError& error, bool final) {
  if (failhander) failhander(error);
  if (final && finishSelector) finishSelector(*this);
}

void TVLHttpRequest::didLoad(const std::string& body) {
  if (completionhandler) completionhandler(body);
  // Parsed after completionhandler has run, so only finishSelector can read this reply through
  // result().
  result_ = CRVDict::parse(body, nullptr, false);
  if (result_.is_discarded()) result_ = nullptr;
  if (finishSelector) finishSelector(*this);
}

/*
 * Builds POST requests, attaches the caller's closures and hands them to one shared queue. Both
 * postRequest forms encode a dictionary through formRequest and return null at once if that fails;
 * postJSONRequest sets the body itself, so it has no such refusal. All of them end in enqueue,
 * which has to come last: the handlers and the time-out must be in place before the queue can
 * start the request.
 */
#include "client_sdk/network/CRVNetwork.h"

#include "hostkit/foundation/SystemLog.h"

CRVNetwork& CRVNetwork::sharedNetwork() {
  static CRVNetwork* network = new CRVNetwork();  // lives for the process
  return *network;
}

std::shared_ptr<TVLHttpRequest> CRVNetwork::formRequest(const std::string& url, const CRVDict& parameters) {
  auto request = TVLHttpRequest::requestWithURL(url);
  // Nothing has been queued and no handler attached yet, so a refusal shows only in the log and
  // the null result; neither closure is called.
  if (!request->addParametersToRequest(parameters)) {
    hostkit::systemLog("%s requests only accept NSString, NSNumber and NSData parameters.",
                       request->request().method.c_str());
    return nullptr;
  }
  return request;
}

std::shared_ptr<TVLHttpRequest> CRVNetwork::enqueue(std::shared_ptr<TVLHttpRequest> request) {
  request->setTimeoutInterval(kTimeout);
  queue_.addOperation(request);
  return request;
}

std::shared_ptr<TVLHttpRequest> CRVNetwork::postRequest(const std::string& url, const CRVDict& paramData,
                                                        TVLHttpRequest::Completion finishHandler,
                                                        TVLHttpRequest::Failure failHandler) {
  auto request = formRequest(url, paramData);
  if (!request) return nullptr;
  request->completionhandler = std::move(finishHandler);
  request->failhander = std::move(failHandler);
  return enqueue(request);
}

std::shared_ptr<TVLHttpRequest> CRVNetwork::postJSONRequest(const std::string& url,
                                                            const std::optional<std::string>& paramData,
                                                            TVLHttpRequest::Completion finishHandler,
                                                            TVLHttpRequest::Failure failHandler) {
  auto request = TVLHttpRequest::requestWithURL(url);
  // Without paramData the request is still queued, with its body left as constructed.
  if (paramData) request->setPostBody(*paramData);
  request->completionhandler = std::move(finishHandler);
  request->failhander = std::move(failHandler);
  return enqueue(request);
}

std::shared_ptr<TVLHttpRequest> CRVNetwork::postRequest(const std::string& url, const CRVDict& body,
                                                        TVLHttpRequest::FinishSelector finishSelector) {
  auto request = formRequest(url, body);
  if (!request) return nullptr;
  request->finishSelector = std::move(finishSelector);
  return enqueue(request);
}

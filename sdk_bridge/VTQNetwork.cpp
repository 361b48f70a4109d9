/*
 * Builds POST requests and puts them on one shared operation queue. Both post methods take a
 * prepared request from make, fill in its body and queue it, so the handlers and the time-out are
 * in place before the request can start. The pointer they return is the same request that the
 * queue holds.
 */
#include "sdk_bridge/VTQNetwork.h"

VTQNetwork* VTQNetwork::sharedNetwork() {
  // Kept to the end of the process: its requests may still be running at exit.
  static VTQNetwork* network = new VTQNetwork;
  return network;
}

// Moves both handlers into the request, so after this call they can be reached only through the
// request's own fields.
std::shared_ptr<TessaryTVLHttpRequest> VTQNetwork::make(const std::string& url,
                                                        TessaryTVLHttpRequest::Completion finish,
                                                        TessaryTVLHttpRequest::Failure fail) {
  auto request = TessaryTVLHttpRequest::requestWithURL(url);
  request->completionhandler = std::move(finish);
  request->failhander = std::move(fail);
  request->setTimeoutInterval(kTimeout);
  return request;
}

std::shared_ptr<TessaryTVLHttpRequest> VTQNetwork::postRequest(const std::string& url, const BridgeMap& paramData,
                                                               TessaryTVLHttpRequest::Completion finishHandler,
                                                               TessaryTVLHttpRequest::Failure failHandler) {
  auto request = make(url, std::move(finishHandler), std::move(failHandler));
  if (!request->addParametersToRequest(paramData)) {
    // The failure handler now lives in the request, so it is called from there. It runs before
    // this method returns, and an empty handler is skipped.
    if (request->failhander)
      request->failhander(hostkit::UrlError{"TessaryTVLHttpRequest", -1,
                                            "POST requests only accept NSString, NSNumber and NSData parameters."});
    return nullptr;
  }
  m_queue.addOperation(request);
  return request;
}

std::shared_ptr<TessaryTVLHttpRequest> VTQNetwork::postJSONRequest(const std::string& url,
                                                                   const std::optional<std::string>& paramData,
                                                                   TessaryTVLHttpRequest::Completion finishHandler,
                                                                   TessaryTVLHttpRequest::Failure failHandler) {
  auto request = make(url, std::move(finishHandler), std::move(failHandler));
  // Without a text the body is left unset, yet the request is still queued; an empty string counts
  // as a text.
  if (paramData) request->setPostBody(*paramData);
  m_queue.addOperation(request);
  return request;
}

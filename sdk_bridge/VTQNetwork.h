#ifndef SDK_BRIDGE_VTQNETWORK_H
#define SDK_BRIDGE_VTQNETWORK_H

#include <memory>
#include <optional>
#include <string>

#include "hostkit/net/OperationQueue.h"
#include "sdk_bridge/TessaryTVLHttpRequest.h"

// The bridge's request queue: POSTs with a 30-second time-out, no more than
// four at a time. Main thread only.
class VTQNetwork {
 public:
  static constexpr size_t kMaxConcurrent = 4;
  static constexpr float kTimeout = 30;

  static VTQNetwork* sharedNetwork();

  // A form POST of the map. A value that is neither text nor number refuses
  // the request: the failure block is called and nothing is queued (null).
  std::shared_ptr<TessaryTVLHttpRequest> postRequest(const std::string& url, const BridgeMap& paramData,
                                                     TessaryTVLHttpRequest::Completion finishHandler,
                                                     TessaryTVLHttpRequest::Failure failHandler);
  // A POST of the text's bytes (the content type stays the form one).
  std::shared_ptr<TessaryTVLHttpRequest> postJSONRequest(const std::string& url,
                                                         const std::optional<std::string>& paramData,
                                                         TessaryTVLHttpRequest::Completion finishHandler,
                                                         TessaryTVLHttpRequest::Failure failHandler);

  hostkit::OperationQueue& queue() { return m_queue; }

 private:
  VTQNetwork() : m_queue(kMaxConcurrent) {}
  std::shared_ptr<TessaryTVLHttpRequest> make(const std::string& url, TessaryTVLHttpRequest::Completion finish,
                                              TessaryTVLHttpRequest::Failure fail);

  hostkit::OperationQueue m_queue;
};

#endif

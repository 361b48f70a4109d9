#ifndef CLIENT_SDK_NETWORK_CRVNETWORK_H
#define CLIENT_SDK_NETWORK_CRVNETWORK_H

#include <memory>
#include <optional>
#include <string>

#include "client_sdk/network/TVLHttpRequest.h"

// The framework's request queue: POSTs with a 30-second time-out, no more
// than four in flight. Main thread only.
class CRVNetwork {
 public:
  static constexpr size_t kMaxConcurrent = 4;
  static constexpr float kTimeout = 30;

  static CRVNetwork& sharedNetwork();

  // A form POST of the parameters. A value that is neither text nor number
  // queues nothing: the refusal is logged and null returned.
  std::shared_ptr<TVLHttpRequest> postRequest(const std::string& url, const CRVDict& paramData,
                                              TVLHttpRequest::Completion finishHandler,
                                              TVLHttpRequest::Failure failHandler);
  // A POST of the text's bytes as they are (the content type stays the form one).
  std::shared_ptr<TVLHttpRequest> postJSONRequest(const std::string& url, const std::optional<std::string>& paramData,
                                                  TVLHttpRequest::Completion finishHandler,
                                                  TVLHttpRequest::Failure failHandler);
  // A form POST whose end (success or failure) goes to `finishSelector`.
  std::shared_ptr<TVLHttpRequest> postRequest(const std::string& url, const CRVDict& body,
                                              TVLHttpRequest::FinishSelector finishSelector);

  hostkit::OperationQueue& queue() { return queue_; }

 private:
  CRVNetwork() : queue_(kMaxConcurrent) {}
  std::shared_ptr<TVLHttpRequest> formRequest(const std::string& url, const CRVDict& parameters);
  std::shared_ptr<TVLHttpRequest> enqueue(std::shared_ptr<TVLHttpRequest> request);

  hostkit::OperationQueue queue_;
};

#endif

#ifndef PLATFORM_SDK_MODEL_NETWORK_QLNETWORK_H
#define PLATFORM_SDK_MODEL_NETWORK_QLNETWORK_H

#include <memory>
#include <optional>
#include <string>

#include "hostkit/net/OperationQueue.h"
#include "platform_sdk/Model/NetWork/QLDownLoadRequest.h"
#include "platform_sdk/Model/NetWork/QLHttpRequest.h"

// The platform SDK's request queue: no more than four requests and
// downloads at a time. Each send returns the operation it queued.
class QLNetwork {
 public:
  static constexpr size_t kMaxConcurrent = 4;

  static QLNetwork& sharedInstance();

  // A multipart form POST with the header fields; 60 s.
  std::shared_ptr<QLHttpRequest> sendRequestWithURL(const std::string& url, const QLDict& body, const QLDict& header,
                                                    QLHttpRequest::Finish finish);
  // Raw mode: a POST of the parameters' JSON text (no body without them); 30 s.
  std::shared_ptr<QLHttpRequest> sendRequestNotAESWithURL(const std::string& url,
                                                          const std::optional<QLDict>& paramData,
                                                          QLHttpRequest::RawFinish finish,
                                                          QLHttpRequest::Finish failure);
  // Raw mode: a POST with no body to the address followed by the parameters
  // as a query, names and values escaped; 10 s.
  std::shared_ptr<QLHttpRequest> sendWeiboRequestWithURL(const std::string& url, const QLDict& paramData,
                                                         QLHttpRequest::RawFinish finish,
                                                         QLHttpRequest::Finish failure);
  // A download for a target held weakly; 30 s.
  std::shared_ptr<QLDownLoadRequest> downWithURL(const std::string& url, std::weak_ptr<void> delegate,
                                                 QLDownLoadRequest::Finish finish, QLDownLoadRequest::Fail fail);
  void cancelAll() { queue_.cancelAllOperations(); }

  hostkit::OperationQueue& queue() { return queue_; }

 private:
  QLNetwork() : queue_(kMaxConcurrent) {}
  std::shared_ptr<QLHttpRequest> enqueue(std::shared_ptr<QLHttpRequest> request);

  hostkit::OperationQueue queue_;
};

#endif

/*
 * Builds POST and download operations and passes them to one shared queue. A request gets its
 * targets, time-out and body before it is queued, so the queue cannot start it half set up. The
 * caller gets the same object that was queued and can cancel it or read its result later.
 */
#include "platform_sdk/Model/NetWork/QLNetwork.h"

#include "hostkit/foundation/PercentEscape.h"

QLNetwork& QLNetwork::sharedInstance() {
  static QLNetwork network;
  return network;
}

std::shared_ptr<QLHttpRequest> QLNetwork::enqueue(std::shared_ptr<QLHttpRequest> request) {
  queue_.addOperation(request);
  return request;
}

std::shared_ptr<QLHttpRequest> QLNetwork::sendRequestWithURL(const std::string& url, const QLDict& body,
                                                             const QLDict& header, QLHttpRequest::Finish finish) {
  auto request = QLHttpRequest::requestWithURL(url);
  request->finishTarget = std::move(finish);
  request->setTimeoutInterval(60);
  request->setPostFormWithDic(body);
  request->setHTTPHeaderWithDic(header);
  return enqueue(request);
}

std::shared_ptr<QLHttpRequest> QLNetwork::sendRequestNotAESWithURL(const std::string& url,
                                                                   const std::optional<QLDict>& paramData,
                                                                   QLHttpRequest::RawFinish finish,
                                                                   QLHttpRequest::Finish failure) {
  auto request = QLHttpRequest::requestWithURL(url);
  request->isWeiboRequest = true;
  request->rawFinishTarget = std::move(finish);
  // In raw mode a success goes to the raw target, so this one is reached only when the exchange
  // fails.
  request->finishTarget = std::move(failure);
  request->setTimeoutInterval(30);
  // Absent parameters leave the body unset, while an empty dictionary is still sent, as the text
  // "{}".
  if (paramData) request->setPostBody(paramData->dump());
  return enqueue(request);
}

std::shared_ptr<QLHttpRequest> QLNetwork::sendWeiboRequestWithURL(const std::string& url, const QLDict& paramData,
                                                                  QLHttpRequest::RawFinish finish,
                                                                  QLHttpRequest::Finish failure) {
  std::string address = url;
  bool first = true;
  if (paramData.is_object()) {
    for (const auto& entry : paramData.items()) {
      std::optional<std::string> value = QLHttpRequest::fieldText(paramData, entry.key());
      // The pairs a=1 and b=2 append "?a=1&b=2". The first mark is "?" in every case, so the
      // address must come without a query of its own. A value that is neither text nor number is
      // sent as an empty one, keeping its name in the query.
      address += (first ? "?" : "&") + hostkit::percentEscapeQueryValue(entry.key()) + "=" + hostkit::percentEscapeQueryValue(value.value_or(""));
      first = false;
    }
  }
  auto request = QLHttpRequest::requestWithURL(address);
  request->isWeiboRequest = true;
  request->rawFinishTarget = std::move(finish);
  request->finishTarget = std::move(failure);
  request->setTimeoutInterval(10);
  return enqueue(request);
}

std::shared_ptr<QLDownLoadRequest> QLNetwork::downWithURL(const std::string& url, std::weak_ptr<void> delegate,
                                                          QLDownLoadRequest::Finish finish,
                                                          QLDownLoadRequest::Fail fail) {
  auto request = QLDownLoadRequest::requestWithURL(url);
  // Held weakly, so a waiting download does not keep its target alive.
  request->delegate = std::move(delegate);
  request->finishTarget = std::move(finish);
  request->failTarget = std::move(fail);
  queue_.addOperation(request);
  return request;
}

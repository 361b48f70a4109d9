/*
 * Gives the rest of the SDK one place for requests, loading indicators and JSON text. Request
 * calls are handed on to QLNetwork, with the callbacks moved along. The indicator calls keep no
 * record of what they show: hiding searches the view's children instead. No state is held here
 * between calls.
 */
#include "platform_sdk/Utils/QLBase.h"

#include <vector>

#include "hostkit/ui/views/LoadingIndicator.h"

QLBase& QLBase::sharedInstance() {
  static QLBase base;
  return base;
}

std::shared_ptr<QLHttpRequest> QLBase::sendRequestWithURL(const std::string& url, const QLDict& body,
                                                          const QLDict& header, QLHttpRequest::Finish finish) {
  return QLNetwork::sharedInstance().sendRequestWithURL(url, body, header, std::move(finish));
}

std::shared_ptr<QLDownLoadRequest> QLBase::downtWithURL(const std::string& url, std::weak_ptr<void> delegate,
                                                        QLDownLoadRequest::Finish finish,
                                                        QLDownLoadRequest::Fail fail) {
  return QLNetwork::sharedInstance().downWithURL(url, std::move(delegate), std::move(finish), std::move(fail));
}

void QLBase::clearDelegatesAndCancelWithObject(const std::shared_ptr<hostkit::Operation>& object) {
  // A null pointer or another kind of operation fails the cast and is left alone.
  if (auto request = std::dynamic_pointer_cast<QLHttpRequest>(object)) request->clearDelegatesAndCancel();
}

void QLBase::showHUDwithView(hostkit::View& view, bool animated) {
  // Sized to the view's bounds at this moment. Each call adds another indicator, even when one is
  // already showing.
  auto indicator = std::make_shared<hostkit::LoadingIndicator>(view.bounds());
  view.addSubview(indicator);
  indicator->show(animated);
}

void QLBase::hiddenHUDwithView(hostkit::View& view, bool animated) {
  // Collected first, because removing a child while looping over subviews() could change the list
  // under the loop. All indicators that are direct children go, so one call undoes several
  // showHUDwithView calls.
  std::vector<std::shared_ptr<hostkit::View>> indicators;
  for (const auto& child : view.subviews())
    if (std::dynamic_pointer_cast<hostkit::LoadingIndicator>(child)) indicators.push_back(child);
  for (const auto& indicator : indicators) {
    static_cast<hostkit::LoadingIndicator&>(*indicator).hide(animated);
    indicator->removeFromSuperview();
  }
}

QLDict QLBase::jsonValueWithJson(const std::string& text) {
  QLDict value = QLDict::parse(text, nullptr, false);
  // Only text that cannot be parsed becomes an empty object. Valid JSON of another type, such as
  // "[1]", is returned as it is, so callers that need an object must check.
  return value.is_discarded() ? QLDict::object() : value;
}

std::string QLBase::stringFromJson(const QLDict& object) { return object.dump(); }

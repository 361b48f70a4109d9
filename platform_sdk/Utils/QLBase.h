#ifndef PLATFORM_SDK_UTILS_QLBASE_H
#define PLATFORM_SDK_UTILS_QLBASE_H

#include <memory>
#include <string>

#include "hostkit/ui/views/View.h"
#include "platform_sdk/Model/NetWork/QLNetwork.h"

// What screens and the facade call to send requests, fetch files, show the
// loading indicator and convert JSON.
class QLBase {
 public:
  static QLBase& sharedInstance();

  std::shared_ptr<QLHttpRequest> sendRequestWithURL(const std::string& url, const QLDict& body, const QLDict& header,
                                                    QLHttpRequest::Finish finish);
  std::shared_ptr<QLDownLoadRequest> downtWithURL(const std::string& url, std::weak_ptr<void> delegate,
                                                  QLDownLoadRequest::Finish finish, QLDownLoadRequest::Fail fail);
  // Cancels a platform request and clears its target; anything else is left alone.
  void clearDelegatesAndCancelWithObject(const std::shared_ptr<hostkit::Operation>& object);

  // Every call adds one more indicator over the view; while one shows, the
  // view takes no touches.
  void showHUDwithView(hostkit::View& view, bool animated);
  // Removes every indicator the view carries.
  void hiddenHUDwithView(hostkit::View& view, bool animated);

  // Empty (an object) when the text is not JSON.
  static QLDict jsonValueWithJson(const std::string& text);
  static std::string stringFromJson(const QLDict& object);

 private:
  QLBase() = default;
};

#endif

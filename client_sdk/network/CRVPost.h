#ifndef CLIENT_SDK_NETWORK_CRVPOST_H
#define CLIENT_SDK_NETWORK_CRVPOST_H

#include <functional>
#include <memory>
#include <string>

#include "client_sdk/model/CRVBaseModel.h"
#include "client_sdk/network/TVLHttpRequest.h"
#include "client_sdk/view/CRVAlterView.h"

// One signed server call: the public parameters and "sign" are added to the
// body, the reply becomes a CRVBaseModel (result 10000 to `successPost`,
// anything else to `failPost`), and a failed transfer may offer the retry
// alert, whose retry resends exactly the same signed parameters.
class CRVPost : public CRVAlterViewDelegate, public std::enable_shared_from_this<CRVPost> {
 public:
  using Handler = std::function<void(std::shared_ptr<CRVBaseModel> model)>;
  static constexpr double kRetryDelay = 1.0;

  static std::shared_ptr<CRVPost> postWithUrl(const std::string& url, const CRVDict& body, bool isAlter,
                                              Handler isPostSuccess, Handler isPostFail);

  // A copy of the body with "app_id", "version", "client_version",
  // "device_id" and "device" put in, then "sign" over that whole copy.
  static CRVDict getPublickDataWithBody(const CRVDict& body);
  // MD5(MD5(the values' texts joined in key order) + APP_KEY), lower-case hex.
  static std::string getSign(const CRVDict& parameters);

  void CRVAlterView_clickButtonAtIndex(CRVAlterView& alert, std::int64_t index, bool checkboxIsSelected,
                                       const std::string& inputString) override;

  std::string urlstring;
  CRVDict bodydata;
  bool isAlter = false;
  Handler successPost;
  Handler failPost;
  // The request in flight (null between attempts).
  std::shared_ptr<TVLHttpRequest> request() const { return request_; }

 private:
  void ToRequest();
  void handleReply(const std::string& bytes);
  void doSomethingToUser(const hostkit::UrlError& error);

  std::shared_ptr<TVLHttpRequest> request_;
};

#endif

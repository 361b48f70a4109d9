#ifndef SDK_BRIDGE_WEIXIN_TESSARYCOMPONENTWEIXIN_H
#define SDK_BRIDGE_WEIXIN_TESSARYCOMPONENTWEIXIN_H

#include <cstdint>

#include "sdk_bridge/BaseComponent.h"

namespace hostkit {
struct ChatResponse;
}

// Shares a picture or a link to the chat app's timeline and reports the
// outcome as EVT_WEIXIN_SHARE_OK or EVT_WEIXIN_SHARE_FAIL ("photo" or "url")
// on the context dispatcher. Main thread only.
class TessaryComponentWEIXIN : public BaseComponent {
 public:
  TessaryComponentWEIXIN();
  ~TessaryComponentWEIXIN() override;

  static std::string componentStyle() { return "weixin"; }
  std::string style() const override { return componentStyle(); }

  // 1 link, 2 picture; 0 before the first share.
  std::int32_t lastShareKind = 0;

  std::string share(const BridgeMap& request);
  void handleOpenUrl(const std::string& url);
  void onReq();
  void onResp(const hostkit::ChatResponse& response);

 private:
  void dispatchOutcome(bool ok);

  int m_observer = 0;
};

#endif

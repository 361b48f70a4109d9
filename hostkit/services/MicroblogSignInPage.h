#ifndef HOSTKIT_SERVICES_MICROBLOGSIGNINPAGE_H
#define HOSTKIT_SERVICES_MICROBLOGSIGNINPAGE_H

#include <functional>
#include <memory>
#include <string>

#include "hostkit/ui/input/LeavableScreen.h"
#include "hostkit/ui/views/View.h"

namespace hostkit {

class Button;
class Label;
class NavigationBar;
class WebView;

// The microblog client's sign-in page over the whole window: the kit's bar
// with "取消" at its left, and under it the web page of the sign-in, which
// is never fetched here, so one line on it says the sign-in cannot be
// reached. Its cancel control, and Escape in a window, run the leave action.
class MicroblogSignInPage : public View, public LeavableScreen {
 public:
  MicroblogSignInPage(const Rect& frame, std::function<void()> leaveAction);
  ~MicroblogSignInPage() override;
  std::string className() const override { return "MicroblogSignInPage"; }

  WebView& webView() const { return *web_; }
  void leave() override;
  // Its owner closed it: nothing it does reaches the owner any more.
  void disarm() { leaveAction_ = nullptr; }

 protected:
  void layoutSubviews() override;

 private:
  std::function<void()> leaveAction_;
  std::shared_ptr<NavigationBar> bar_;
  std::shared_ptr<Button> cancel_;
  std::shared_ptr<WebView> web_;
  std::shared_ptr<Label> line_;
};

}  // namespace hostkit

#endif

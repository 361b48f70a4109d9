#ifndef CLASSES_PLATFORM_GENERALWEBVIEWDELEGATE_H
#define CLASSES_PLATFORM_GENERALWEBVIEWDELEGATE_H

#include <string>

#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/WebView.h"

// Serves the full-screen web page: logs its loads and closes it from its
// close button. The page holds it, so it lives exactly as long as the page.
class GeneralWebViewDelegate {
 public:
  void webViewDidStartLoad(hostkit::WebView& view);
  void webViewDidFinishLoad(hostkit::WebView& view);
  void closeWebView(hostkit::Button& button);
};

// The close button's picture, from the microblog client's resources.
extern const char kWebViewCloseImage[];

// Shows `url` in a full-screen page on top of the root window.
void showGeneralWebView(const std::string& url);

#endif

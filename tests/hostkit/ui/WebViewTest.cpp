/*
 * Loading an address clears the HTML text and its base address, and loading HTML clears the
 * address, shown by going from address to text, to other text, and back to an address.
 */
#include <gtest/gtest.h>

#include "hostkit/ui/views/WebView.h"

namespace {

using namespace hostkit;

TEST(WebViewTest, HtmlTextAndAddressReplaceEachOther) {
  WebView web(Rect{0, 0, 320, 400});
  web.loadRequest("http://127.0.0.1:1/page");
  web.loadHTMLString("<p>协议</p>", "");
  EXPECT_EQ(web.loadedHTML(), "<p>协议</p>");
  EXPECT_EQ(web.requestedURL(), "");
  EXPECT_EQ(web.baseURL(), "");
  web.loadHTMLString("<p>b</p>", "file:///bundle/");
  EXPECT_EQ(web.baseURL(), "file:///bundle/");
  web.loadRequest("http://127.0.0.1:1/other");
  EXPECT_EQ(web.loadedHTML(), "");
  EXPECT_EQ(web.baseURL(), "");
  EXPECT_EQ(web.requestedURL(), "http://127.0.0.1:1/other");
}

}  // namespace

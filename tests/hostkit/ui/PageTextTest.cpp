/*
 * Checks, pair by pair, the plain text that pageText makes of HTML: which tags break lines, what
 * is left out and how entities and spaces are read.
 */
#include "hostkit/ui/text/PageText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hostkit::pageText;

struct PageCase {
  const char* html;
  const char* text;
};

TEST(PageText, ShowsTheTextAPageReads) {
  // Broken input has fixed results too: unknown entities stay as written, a cut tag is dropped,
  // and an unclosed script hides the rest.
  const PageCase cases[] = {
      {"plain words", "plain words"},
      {"<p>one</p><p>two</p>", "one\ntwo"},
      {"a<br>b<br/>c", "a\nb\nc"},
      {"  lots \n of\t\tspace  ", "lots of space"},
      {"<b>bold</b> and <i>italic</i>", "bold and italic"},
      {"<html><head><title>T</title><style>p{}</style></head><body>seen</body></html>", "seen"},
      {"a<script type='x'>var s = '<p>';</script>b", "ab"},
      {"a<!-- <p>hidden</p> -->b", "ab"},
      {"&lt;tag&gt; &amp; &quot;q&quot; &#39;s&#x27; &#20013;", "<tag> & \"q\" 's' \xE4\xB8\xAD"},
      {"AT&T &bogus; &#xZZ;", "AT&T &bogus; &#xZZ;"},
      {"<ul><li>one</li><li>two</li></ul>", "one\ntwo"},
      {"<P>Upper</P><DIV>case</DIV>", "Upper\ncase"},
      {"cut <b", "cut"},
      {"<script>never closed", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(pageText(c.html), c.text) << c.html;
}

}  // namespace

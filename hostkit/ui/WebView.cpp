/*
 * Passes load events fired by hand to the delegate, skipping callbacks left unset.
 */
#include "hostkit/ui/WebView.h"

namespace hostkit {

void WebView::fireDidStartLoad() {
  if (delegate_.didStartLoad) delegate_.didStartLoad(*this);
}

void WebView::fireDidFinishLoad() {
  if (delegate_.didFinishLoad) delegate_.didFinishLoad(*this);
}

}  // namespace hostkit

#ifndef TESTS_SUPPORT_HOSTKIT_TOUCHCOUNTINGVIEW_H
#define TESTS_SUPPORT_HOSTKIT_TOUCHCOUNTINGVIEW_H

#include "hostkit/ui/views/View.h"

namespace testsupport {

// A view that stands in for the game under the kit: it counts the fingers
// that reach it.
class TouchCountingView : public hostkit::View {
 public:
  using View::View;
  void touchesBegan(const Touches&) override { ++touches; }
  int touches = 0;
};

}  // namespace testsupport

#endif

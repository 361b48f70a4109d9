#ifndef PLATFORM_SDK_CONTROLLER_QLKEYBOARDAVOIDER_H
#define PLATFORM_SDK_CONTROLLER_QLKEYBOARDAVOIDER_H

#include <functional>
#include <memory>
#include <vector>

#include "hostkit/ui/containers/ScrollView.h"
#include "hostkit/ui/text/TextInputs.h"

// Keeps a screen's focused field above the keyboard (216 points in portrait,
// 162 in landscape, and a 30-point margin): the content moves up by the
// shortfall over 0.3 s and back when editing ends. When the focus goes from
// one watched field to another the content does not move back in between.
class QLKeyboardAvoider : public std::enable_shared_from_this<QLKeyboardAvoider> {
 public:
  static std::shared_ptr<QLKeyboardAvoider> make(const std::shared_ptr<hostkit::View>& screenView,
                                                 const std::shared_ptr<hostkit::ScrollView>& content);
  // Takes over the field's begin and end of editing; `ended` runs first at
  // each end.
  void watch(const std::shared_ptr<hostkit::TextField>& field, std::function<void()> ended = nullptr);

 private:
  void began(hostkit::TextField& field);
  void ended();

  std::weak_ptr<hostkit::View> view_;
  std::weak_ptr<hostkit::ScrollView> content_;
  std::vector<std::weak_ptr<hostkit::TextField>> fields_;
};

#endif

#ifndef HOSTKIT_UI_UIDRIVER_H
#define HOSTKIT_UI_UIDRIVER_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/alerts/Alert.h"

namespace hostkit {

// Test driver for the view kit: finds views in the visible windows and the
// shown alerts, and acts on them as a person would.
class UiDriver {
 public:
  static std::vector<View*> find(const std::function<bool(const View&)>& match);
  static std::vector<View*> findByClass(const std::string& className);
  static std::vector<View*> findByText(const std::string& text);
  static View* findByTag(int tag);

  // Whether a finger could reach the view: shown with all its ancestors,
  // interactive, enabled, and frontmost at its centre.
  static bool isTappable(View& view);
  // Taps the view; false (nothing happens) when it is not tappable.
  static bool tap(View& view);
  // Focuses the field and types into it; false when it cannot be tapped.
  static bool typeInto(EditableText& field, const std::string& utf8);

  // Drags a finger across the view by `translation` (its points) in
  // `seconds`: the swipe and pan recognisers a finger's drag on it drives
  // see it as they see one routed from the screen (but no content scrolls
  // and no touch reaches a view); false (nothing happens) when the view is
  // not tappable.
  static bool drag(View& view, Point translation, double seconds);

  // The view's first recogniser of that kind (and, for swipes, direction),
  // or null; fire() it to perform the gesture.
  static GestureRecognizer* recognizer(View& view, GestureRecognizer::Kind kind, unsigned direction = 0);

  // The frontmost shown alert, or null.
  static std::shared_ptr<AlertView> topAlert();
  // Presses a button of the frontmost alert; false when there is no such button.
  static bool pressAlertButton(const std::string& title);
  static bool pressAlertButton(int index);
};

}  // namespace hostkit

#endif

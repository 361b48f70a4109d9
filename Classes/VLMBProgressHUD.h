#ifndef CLASSES_VLMBPROGRESSHUD_H
#define CLASSES_VLMBPROGRESSHUD_H

#include <memory>

#include "crane2d/cocoa/CCObject.h"
#include "hostkit/ui/views/LoadingIndicator.h"

// The loading indicator for the scripts and the action entry. One shared
// indicator lives on the root window; others can be made on the window or
// on the game's view. An indicator's view stays in its host once added, and
// the indicator stays with it: the scripts hold indicators as plain values.
class VLMBProgressHUD : public crane2d::CCObject {
 public:
  using LuaPushedPlain = void;
  // Set by the application shell once the root window is key; cleared at
  // termination (null for none).
  static void setHostWindow(std::shared_ptr<hostkit::View> window);
  static void setHostView(std::shared_ptr<hostkit::View> view);

  // The shared indicator, made on first use; null while there is no host window.
  static VLMBProgressHUD* getInstance();
  // New indicators on the host window or host view, kept for the rest of
  // the process as their views are; null without a host.
  static VLMBProgressHUD* initWithWindow();
  static VLMBProgressHUD* initWithView();
  // Brings the shared indicator (when made) to the front of the host window.
  static void checkAndMakeBeTopWithWindow();
  // Drops every indicator made, so the next getInstance() makes a new one.
  static void resetForTests();

  void show(bool animated);
  void hide(bool animated);
  void hide(bool animated, float delay);
  void setIsDimBackground(bool dim);
  void setBgColor(float red, float green, float blue, float alpha);

  hostkit::LoadingIndicator& indicatorView() { return *m_view; }

 private:
  explicit VLMBProgressHUD(const std::shared_ptr<hostkit::View>& host);
  // A new indicator on `host`, kept; null for no host.
  static VLMBProgressHUD* keptOn(const std::shared_ptr<hostkit::View>& host);

  std::shared_ptr<hostkit::LoadingIndicator> m_view;
};

#endif

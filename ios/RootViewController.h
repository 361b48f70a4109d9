#ifndef IOS_ROOTVIEWCONTROLLER_H
#define IOS_ROOTVIEWCONTROLLER_H

#include <memory>

#include "crane2d/cocoa/CCGeometry.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "hostkit/app/Application.h"
#include "hostkit/ui/views/HostingView.h"

// Holds the GL view; keeps phones in portrait and lets tablets turn, scaling
// the 320 x 480 design to the screen.
class RootViewController {
 public:
  RootViewController() = default;

  crane2d::EAGLView* glSubview() const { return m_glSubview.get(); }
  void setGlSubview(std::unique_ptr<crane2d::EAGLView> view) { m_glSubview = std::move(view); }

  // The scale transform of the GL view and the frame it shows on screen
  // (the view itself keeps its 320 x 480 surface on a tablet).
  float glViewScale() const { return m_glViewScale; }
  const crane2d::CCRect& glViewDisplayFrame() const { return m_glViewDisplayFrame; }
  void setGlViewTransform(float scale, const crane2d::CCRect& displayFrame);
  // The kit view that shows the GL view in the root window and passes it the
  // touches; it follows the transform.
  hostkit::HostingView* glHostView() const { return m_glHostView.get(); }
  void setGlHostView(std::shared_ptr<hostkit::HostingView> view);

  bool shouldAutorotateToInterfaceOrientation(hostkit::InterfaceOrientation orientation) const;
  int supportedInterfaceOrientations() const;
  bool shouldAutorotate() const;
  void willRotateToInterfaceOrientation(hostkit::InterfaceOrientation orientation);
  void didRotateFromInterfaceOrientation(hostkit::InterfaceOrientation fromOrientation);
  void viewWillAppear();
  void layoutGLViewWithOrientation(hostkit::InterfaceOrientation orientation);

 private:
  std::unique_ptr<crane2d::EAGLView> m_glSubview;
  std::shared_ptr<hostkit::HostingView> m_glHostView;
  float m_glViewScale = 1;
  crane2d::CCRect m_glViewDisplayFrame;
};

#endif

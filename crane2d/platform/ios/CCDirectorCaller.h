#ifndef CRANE2D_PLATFORM_IOS_CCDIRECTORCALLER_H
#define CRANE2D_PLATFORM_IOS_CCDIRECTORCALLER_H

#include <memory>

namespace hostkit {
class DisplayLink;
}

namespace crane2d {

// The frame driver: a display link on the main run loop that runs the
// director's mainLoop once every `interval` display refreshes.
class CCDirectorCaller {
 public:
  static CCDirectorCaller* sharedDirectorCaller();
  static void destroy();

  // Replaces the current display link by a new one with the current interval.
  void startMainLoop();
  // interval = (int)(seconds x 60), then a new link as startMainLoop makes.
  void setAnimationInterval(double seconds);
  void doCaller();

  int interval() const { return m_interval; }
  void setInterval(int refreshes) { m_interval = refreshes; }
  hostkit::DisplayLink* displayLink() const { return m_displayLink.get(); }

 private:
  CCDirectorCaller() = default;
  ~CCDirectorCaller();
  void dropDisplayLink();

  std::shared_ptr<hostkit::DisplayLink> m_displayLink;
  int m_interval = 1;
};

}  // namespace crane2d

#endif

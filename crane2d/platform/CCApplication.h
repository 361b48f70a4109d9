#ifndef CRANE2D_PLATFORM_CCAPPLICATION_H
#define CRANE2D_PLATFORM_CCAPPLICATION_H

#include "crane2d/cocoa/CCGeometry.h"
#include "crane2d/platform/CCCommon.h"

namespace crane2d {

// The game's application object derives from this. Constructing one
// registers it as the shared application; destroying it unregisters it.
class CCApplication {
 public:
  // Same numbering as the director's device orientation; other values may
  // arrive from scripts, so every int is a valid value.
  enum Orientation : int {
    kOrientationPortrait = 0,
    kOrientationPortraitUpsideDown = 1,
    kOrientationLandscapeLeft = 2,
    kOrientationLandscapeRight = 3,
  };

  CCApplication();
  virtual ~CCApplication();

  virtual bool initInstance() = 0;
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  // The registered application; with none registered, a stand-in whose
  // launch does nothing, so callers never touch a missing object.
  static CCApplication& sharedApplication();

  // initInstance, then applicationDidFinishLaunching; when both succeed the
  // frame driver starts. Always 0.
  int run();
  // Rebuilds the frame driver's link for the new interval (seconds).
  void setAnimationInterval(double interval);
  // Turns the status bar to the orientation (unknown values: portrait);
  // returns its argument unchanged.
  Orientation setOrientation(Orientation orientation);
  // The status bar's frame (points); a null rect is ignored.
  void statusBarFrame(CCRect* rect);
  static ccLanguageType getCurrentLanguage();

 protected:
  static CCApplication* sm_pSharedApplication;
};

}  // namespace crane2d

#endif

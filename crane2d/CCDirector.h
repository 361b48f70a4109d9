#ifndef CRANE2D_CCDIRECTOR_H
#define CRANE2D_CCDIRECTOR_H

#include "crane2d/cocoa/CCGeometry.h"
#include "crane2d/cocoa/CCMutableArray.h"
#include "crane2d/platform/CCTime.h"

namespace crane2d {

class CCEGLView;
class CCLabelTTF;
class CCNode;
class CCScene;

enum ccDirectorProjection {
  kCCDirectorProjection2D = 0,
  kCCDirectorProjection3D = 1,
  kCCDirectorProjectionCustom = 2,
  kCCDirectorProjectionDefault = kCCDirectorProjection3D,
};

enum ccDeviceOrientation : int {
  CCDeviceOrientationPortrait = 0,
  CCDeviceOrientationPortraitUpsideDown = 1,
  CCDeviceOrientationLandscapeLeft = 2,
  CCDeviceOrientationLandscapeRight = 3,
};

// The single director: scene stack, projection, content scale and the frame.
class CCDirector : public CCObject {
 public:
  static CCDirector* sharedDirector();

  ~CCDirector() override;

  virtual bool init();
  virtual void setAnimationInterval(double interval) = 0;
  virtual void stopAnimation() = 0;
  virtual void startAnimation() = 0;
  virtual void mainLoop() = 0;

  // Scenes
  void runWithScene(CCScene* scene);
  void pushScene(CCScene* scene);
  void replaceScene(CCScene* scene);
  void popScene();
  void end();
  CCScene* getRunningScene() const { return m_pRunningScene; }
  bool isSendCleanupToScene() const { return m_bSendCleanupToScene; }
  unsigned int getFrames() const { return m_uTotalFrames; }
  CCNode* getNotificationNode() const { return m_pNotificationNode; }
  void setNotificationNode(CCNode* node);

  // Frame clock
  void pause();
  void resume();
  double getAnimationInterval() const { return m_dAnimationInterval; }
  bool isPaused() const { return m_bPaused; }
  bool isDisplayFPS() const { return m_bDisplayFPS; }
  void setDisplayFPS(bool display) { m_bDisplayFPS = display; }
  double getDeltaTime() const { return m_dDeltaTime; }

  // View, sizes and projection
  CCEGLView* getOpenGLView() const { return m_pobOpenGLView; }
  void setOpenGLView(CCEGLView* view);
  void setGLDefaultValues();
  ccDirectorProjection getProjection() const { return m_eProjection; }
  void setProjection(ccDirectorProjection projection);
  void reshapeProjection(const CCSize& newWindowSize);
  float getZEye() const;
  CCSize getWinSize() const;
  CCSize getWinSizeInPixels() const;
  CCSize getDisplaySizeInPixels() const;
  CCPoint convertToGL(const CCPoint& point) const;
  CCPoint convertToUI(const CCPoint& point) const;
  float getContentScaleFactor() const { return m_fContentScaleFactor; }
  void setContentScaleFactor(float scaleFactor);
  void updateContentScaleFactor();
  bool enableRetinaDisplay(bool enabled);
  bool isRetinaDisplay() const { return m_bRetinaDisplay; }
  ccDeviceOrientation getDeviceOrientation() const { return m_eDeviceOrientation; }
  void setDeviceOrientation(ccDeviceOrientation orientation);
  void applyOrientation();
  void purgeCachedData();
  void showProfilers() {}
  // One frame's drawing (the GL view also draws one right after a resize).
  void drawScene();
  // Drops the scenes (telling the running one it leaves), the shared caches,
  // the user defaults (written) and the view.
  void purgeDirector();
  // The same drop for a process that is ending, before any static object is
  // destroyed: no scene hears that it leaves (no script's exit handler runs)
  // and the user defaults are not written.
  void releaseAtExit();

 protected:
  CCDirector() = default;

  void setNextScene();
  void calculateDeltaTime();
  void showFPS();
  void dropScenesCachesAndView(bool purgeUserDefaults);

  bool m_bPurgeDirecotorInNextLoop = false;
  CCEGLView* m_pobOpenGLView = nullptr;
  double m_dAnimationInterval = 0;
  double m_dOldAnimationInterval = 0;
  bool m_bDisplayFPS = false;
  double m_fAccumDt = 0;
  double m_fFrameRate = 0;
  CCLabelTTF* m_pFPSLabel = nullptr;
  // The FPS label's font size once one is due; it is made on its first
  // showing, so that a launch with FPS off starts no font machinery.
  float m_fFPSLabelSize = 0;
  bool m_bPaused = false;
  unsigned int m_uTotalFrames = 0;
  unsigned int m_uFrames = 0;
  CCScene* m_pRunningScene = nullptr;
  CCScene* m_pNextScene = nullptr;
  bool m_bSendCleanupToScene = false;
  CCMutableArray<CCScene*>* m_pobScenesStack = nullptr;
  cc_timeval* m_pLastUpdate = nullptr;
  double m_dDeltaTime = 0;
  ccDirectorProjection m_eProjection = kCCDirectorProjectionDefault;
  CCSize m_obWinSizeInPoints;
  CCSize m_obWinSizeInPixels;
  float m_fContentScaleFactor = 1;
  char* m_pszFPS = nullptr;
  CCNode* m_pNotificationNode = nullptr;
  ccDeviceOrientation m_eDeviceOrientation = CCDeviceOrientationPortrait;
  bool m_bIsContentScaleSupported = false;
  bool m_bRetinaDisplay = false;
};

// Runs one frame per display-link tick; ignores ticks while invalid.
class CCDisplayLinkDirector : public CCDirector {
 public:
  CCDisplayLinkDirector() = default;

  void setAnimationInterval(double interval) override;
  void stopAnimation() override;
  void startAnimation() override;
  void mainLoop() override;

 protected:
  bool m_bInvalid = false;
};

}  // namespace crane2d

#endif

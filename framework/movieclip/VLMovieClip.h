#ifndef FRAMEWORK_MOVIECLIP_VLMOVIECLIP_H
#define FRAMEWORK_MOVIECLIP_VLMOVIECLIP_H

#include <map>

#include "crane2d/script_support/CCScriptSupport.h"
#include "framework/movieclip/VLSimpleSprite.h"

namespace vortlane {

class VLLuaFunctionDelegate;

// A simple sprite that plays its symbol's timeline. One driver node advances
// every playing clip in slices of at most minInnerTime.
class VLMovieClip : public VLSimpleSprite {
 public:
  // The driver: updates before every other target.
  class JustForVLMovieclipUpdateFrame : public VLBaseNode {
   public:
    void update(crane2d::ccTime dt) override;
  };

  static constexpr int kDriverPriority = -2147483647;
  static std::map<VLMovieClip*, bool> updateMovieClipMap;
  static JustForVLMovieclipUpdateFrame* pJustForVLMovieclipUpdateFrame;
  static const double minInnerTime;
  // The longest delta one step works off.
  static const double kLongestStep;

  static VLMovieClip* node(const std::string& name);
  static VLMovieClip* node(const char* name);
  static VLMovieClip* node(int symbolID);

  explicit VLMovieClip(const std::string& name);
  explicit VLMovieClip(const char* name);
  explicit VLMovieClip(int symbolID);
  ~VLMovieClip() override;

  bool init() override;
  void resetToFrame(int frame) override;
  // Both answer as the scripts expect: play true, stop false.
  bool play();
  bool stop();
  bool gotoAndPlay(int frame);
  bool gotoAndStop(int frame);
  void setCurrentFrameIndex(int frame);
  void setCurrentFrameIndexWithCheckCall(int frame);
  int getCurrentFrameIndex() const { return m_nCurrentFrame; }
  int getFrameLength() const;
  int getSelfInstanceFrameRate() const { return m_nSelfInstanceFrameRate; }
  void setSelfInstanceFrameRate(int rate) { m_nSelfInstanceFrameRate = rate; }
  bool getIsPlaying() const { return m_bPlaying; }
  float getFrameAccumulator() const { return m_fAccumulator; }

  void setLuaCallbackAtFrame(int frame, crane2d::VLScriptTargetID target, int function);
  void setLuaEndCallback(crane2d::VLScriptTargetID target, int function);
  bool checkAndCallAtFrame(int frame);
  bool checkAndClearCallAtFrame(int frame);

  void onEnter() override;
  void onExit() override;

  // Keeps the clips already playing; the driver is made once.
  static void initMovieClipUpdateFrame();
  static void upateAllFrame(double dt);
  void updateFrame(double slice);

 private:
  void removeCallback(int frame);

  int m_nSelfInstanceFrameRate = 0;
  int m_nCurrentFrame = -1;
  float m_fAccumulator = 0;
  bool m_bPlaying = false;
  bool m_bRunning = false;
  std::map<int, VLLuaFunctionDelegate*>* m_pCallbacks = nullptr;
};

}  // namespace vortlane

#endif

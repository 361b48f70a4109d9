/*
 * Declares a scrolling list on top of the slot layout, then four thin kinds derived from it: a
 * single row, a single column and two pagers. Shared state is one scroll distance, the first and
 * last slot of the current window, a motion state and the touch flags. Touch handlers, timed
 * updates and the index calls are separate entry points over that same state, so a change to one
 * field can matter to all three. The derived kinds differ in how they are set up, and the pagers
 * also in how they take the visible rectangle.
 */
#ifndef FRAMEWORK_DISPLAY_UI_VLSCROLLERWITHDELAYINIT_H
#define FRAMEWORK_DISPLAY_UI_VLSCROLLERWITHDELAYINIT_H

#include "crane2d/script_support/CCScriptSupport.h"
#include "framework/display/ui/VLLayoutWithDelayInit.h"

// Declared outside the namespace on purpose: inside it, the name would mean a different type,
// vortlane::VLEvent, and the touch handlers below would no longer match the event class used
// elsewhere.
class VLEvent;

namespace vortlane {

// Only pointers to this type are held here, so the declaration is enough and the full class is
// needed just where the callbacks are made or used.
class VLLuaFunctionDelegate;

// A clipped, scrolling list over the slot layout: direction 1 scrolls along
// x, direction 2 along y. The scroll distance d moves the content (the final
// offset is offset + d); the slots near the visible window are asked for one
// at a time, from a script callback or through an event.
class VLScrollerWithDelayInit : public VLLayoutWithDelayInit {
 public:
  // No state is zero, idle included (100), so test getMotionState() against kIdle and not as a
  // truth value.
  enum Motion { kIdle = 100, kFlying = 101, kSpringBack = 102, kSprinting = 103, kSnapping = 104 };
  // How far the distance may pass an end when overrun is allowed: with ends at -500 and 0, it may
  // lie between -580 and 80.
  static constexpr float kOverrun = 80;

  // Class-wide defaults, copied when a scroller is made; fixedTimeInnerFactor
  // is read at every move.
  static float dampingDefault;
  static float maxSpeedDefault;
  static float fixedTimeInnerFactor;
  static double defaultReturnDuration;
  static float defaultSprintDuration;
  static float defaultDirectionTanTouchMove;
  static float defaultFavFactorForFixedIndexMove;
  static float defaultLeastStartSpeedForSprintMove;
  static float defaultLeastDistanceForTriggerTouchMove;
  static void resetForTests();

  static VLScrollerWithDelayInit* node(int direction, float limit, float gapH, float gapV, float defaultWidth,
                                       float defaultHeight, int wrapMode, int count, bool touchEnabled);
  ~VLScrollerWithDelayInit() override;

  using VLLayoutWithDelayInit::init;
  using VLLayoutWithDelayInit::refresh;

  // Declaring init here hides the base overloads by name; the using lines above keep them callable
  // through this type. The same holds for refresh.
  virtual bool init(int direction, float limit, float gapH, float gapV, float defaultWidth, float defaultHeight,
                    int wrapMode, int count, bool touchEnabled);
  virtual bool setVisibleRect(const crane2d::CCRect& rect, int offsetX, int offsetY, int buffer);
  virtual void refresh(bool checkElements);
  virtual void changeElementVisibleStatus(int index, crane2d::CCNode* node, bool visible);
  void update(crane2d::ccTime dt) override;
  int getRenderStartIndex() override { return m_nWindowStart; }
  // One past the stored window end: a window of 3 to 7 answers 3 and 8, and the starting values 0
  // and 0 answer 0 and 1.
  int getRenderEndIndex() override { return m_nWindowEnd + 1; }

  // Whatever is not kColumns counts as vertical, and defaultLength picks its axis by this answer
  // too.
  bool isHorizontal() const { return m_nDirection == kColumns; }
  float getScrollDistance() const { return m_fDistance; }
  // False (nothing moves) for a distance that is not finite.
  bool setScrollDistance(float distance);
  bool setToScrollIndex(int index, bool animated, bool recompute);
  bool makeElementVisibleAtIndex(int index, int offset, bool recompute);
  void checkAndRequestElements(bool recompute);
  bool checkArriveBoundAndLockScrollDistance(bool recompute, bool allowOverrun);
  // The distance limited to the list's ends, up to kOverrun past them when allowed.
  float getScrollDistanceInBound(float distance, bool recompute, bool allowOverrun);
  void resetNeedVisibleStatus();
  int getNextIndexWithFavFavAndAtFixedIndex(float distance, float bias);
  int getLogicVisibleElementStartIndex();
  int getLogicVisibleElementEndIndex();

  void setLuaRequestElementCallback(crane2d::VLScriptTargetID target, int function);
  void setLuaElementInVisibleNotifyCallback(crane2d::VLScriptTargetID target, int function);

  bool getIsScrollerTouchEnable() const { return m_bTouchEnabled; }
  void setIsScrollerTouchEnable(bool on);
  bool getIsMustStopAtFxiedIndex() const { return m_bStopAtIndex; }
  void setIsMustStopAtFxiedIndex(bool on);
  int getScrollIndex() const { return m_nScrollIndex; }
  void setScrollIndex(int index);
  crane2d::CCNode* getPBgNodeForTouchHit() const { return m_pBgNode; }
  void setPBgNodeForTouchHit(crane2d::CCNode* node);

  float getOffsetX() const { return m_fOffsetX; }
  // The inline setters from here down store the value as given. They check no range, move nothing
  // and start no layout, so a change shows once later code reads the field.
  void setOffsetX(float x) { m_fOffsetX = x; }
  float getOffsetY() const { return m_fOffsetY; }
  void setOffsetY(float y) { m_fOffsetY = y; }
  int getBuffElementSize() const { return m_nBuffer; }
  void setBuffElementSize(int count) { m_nBuffer = count; }
  float getAllowMaxMoveSpeed() const { return m_fMaxSpeed; }
  void setAllowMaxMoveSpeed(float speed) { m_fMaxSpeed = speed; }
  float getDamping() const { return m_fDamping; }
  float getBasicFavFactor() const { return m_fFavFactor; }
  void setBasicFavFactor(float bias) { m_fFavFactor = bias; }
  float getLeastDistanceForStartMove() const { return m_fLeastStartDistance; }
  void setLeastDistanceForStartMove(float distance) { m_fLeastStartDistance = distance; }
  bool getIsEnableDirectionCheck() const { return m_bDirectionCheck; }
  void setIsEnableDirectionCheck(bool on) { m_bDirectionCheck = on; }
  float getAllowMinDirectionTanTouchMove() const { return m_fMinTan; }
  void setAllowMinDirectionTanTouchMove(float tan) { m_fMinTan = tan; }
  float getAllowMaxDirectionTanTouchMove() const { return m_fMaxTan; }
  void setAllowMaxDirectionTanTouchMove(float tan) { m_fMaxTan = tan; }
  bool getIsUseTouchMoveAsDown() const { return m_bRollInAsPress; }
  void setIsUseTouchMoveAsDown(bool on) { m_bRollInAsPress = on; }
  bool getIsAllowIgnoreScrollCheckWhenDrag() const { return m_bAllowIgnoreScrollCheck; }
  void setIsAllowIgnoreScrollCheckWhenDrag(bool on) { m_bAllowIgnoreScrollCheck = on; }
  // Widened from a float field, so a duration set as 0.3 reads back as about 0.300000012; don't
  // compare it for equality with a double. The sprint duration is kept as a double and has no such
  // rounding.
  double getReturnDuration() const { return m_fReturnDuration; }
  void setReturnDuration(float seconds) { m_fReturnDuration = seconds; }
  double getSprintDuration() const { return m_dSprintDuration; }
  void setSprintDuration(double seconds) { m_dSprintDuration = seconds; }
  int getMotionState() const { return m_nMotion; }
  float getSpeed() const { return m_fSpeed; }
  bool getIsDragging() const { return m_bDragging; }

  // These five handlers share the void(VLEvent*) shape that event listeners are called with; keep
  // that signature if they are to be registered with a dispatcher.
  void touchDown(VLEvent* event);
  void touchMove(VLEvent* event);
  void touchUp(VLEvent* event);
  void touchRollIn(VLEvent* event);
  void touchRollOut(VLEvent* event);

 protected:
  // Protected, so code outside the class family gets a plain scroller from node() while the
  // derived kinds can still build on it.
  VLScrollerWithDelayInit();
  // A leaf kind: one row or column of its own, the default size from the first element.
  bool initLeaf(int direction, float gap, int count, bool paging);

 private:
  void press();
  void release();
  void moveBy(float along);
  // The negated cell coordinate of an index: the distance bringing it to the leading edge.
  float distanceOfIndex(int index);
  float cellPosition(int index);
  // The default slot size along the scroll axis: with a default of 200 by 80 it is 200 for a
  // horizontal list and 80 for a vertical one.
  float defaultLength() const { return isHorizontal() ? m_fDefaultWidth : m_fDefaultHeight; }
  void setNeedVisibleStartIndex(int start);
  void setNeedVisibleEndIndex(int end);
  void showRange(int from, int to, bool visible);
  void requestElement(int index);
  void startMotion(int state);
  void stopMotion();
  void checkAndStartMoveBySpeedWithDamping();
  void checkAndStartReturnFromBoundWhenNeed();
  void checkAndStartReturnFromFixedIndex(float bias);
  void checkAndStartSprintByFixedIndex(int index);
  void updateMoveByStartSpeedWithDamping(float dt);
  void updateReturingFromBound(float dt);
  void updateSprintingRun(float dt);
  void finishReturn();
  void finishSprint();
  void snapNow();

  bool m_bTouchEnabled = false;
  float m_fDistance = 0;
  float m_fOffsetX = 0;
  float m_fOffsetY = 0;
  int m_nBuffer = 0;
  crane2d::CCNode* m_pBgNode = nullptr;
  // Fields without an initializer in this list have no value of their own until the constructor
  // sets them from the class-wide defaults; a new field of that sort has to be set there as well.
  float m_fMaxSpeed;
  float m_fDamping;
  bool m_bSizeDerivedMotion = true;
  float m_fSpeedFactor = 3.0f;
  float m_fDampingFactor = 1.0f;
  bool m_bStopAtIndex = false;
  float m_fFavFactor;
  // Starts at -1, which is no slot, so check it before using it as an index.
  int m_nScrollIndex = -1;
  float m_fLeastStartDistance;
  float m_fLeastSprintSpeed;
  double m_dSprintDuration;
  float m_fReturnDuration;
  bool m_bDirectionCheck = false;
  float m_fMinTan;
  float m_fMaxTan;
  bool m_bRollInAsPress = false;
  bool m_bAllowIgnoreScrollCheck = true;
  // Holds a Motion value as a plain int; startMotion takes its state as an int too, so the
  // compiler won't catch a number outside the enum.
  int m_nMotion = kIdle;
  float m_fSpeed = 0;
  float m_fTimer = 0;
  float m_fSpringStart = 0;
  float m_fSpringChange = 0;
  int m_nSprintIndex = 0;
  float m_fSprintTarget = 0;
  // Starts at minus 2 to the 31st, which a float holds exactly, and so differs from the starting
  // distance of 0.
  float m_fLastCheckedDistance = -2147483648.0f;
  bool m_bTouching = false;
  bool m_bDragging = false;
  float m_fPendingDrag = 0;
  int m_nWindowStart = 0;
  int m_nWindowEnd = 0;
  VLLuaFunctionDelegate* m_pRequestCallback = nullptr;
  VLLuaFunctionDelegate* m_pInvisibleCallback = nullptr;
};

// A horizontal row with the given gap between elements.
class VLHorSingleRowScroller : public VLScrollerWithDelayInit {
 public:
  // Hides the nine-argument node of the base. Unlike init, it has no using line to bring that one
  // back, so this class offers just the short form.
  static VLHorSingleRowScroller* node(float gap, int count);
  // An overload beside the inherited init, not an override: two arguments pick this one, nine pick
  // the base version.
  virtual bool init(float gap, int count);
  using VLScrollerWithDelayInit::init;
};

// A vertical column with the given gap between elements.
class VLVerSingleColScroller : public VLScrollerWithDelayInit {
 public:
  static VLVerSingleColScroller* node(float gap, int count);
  virtual bool init(float gap, int count);
  using VLScrollerWithDelayInit::init;
};

// A horizontal pager: pages as wide as the visible rectangle by default.
class VLHorPageScroller : public VLScrollerWithDelayInit {
 public:
  static VLHorPageScroller* node(float gap, int count);
  virtual bool init(float gap, int count);
  using VLScrollerWithDelayInit::init;
  // An override, so a call through a base pointer lands here as well. A rectangle 480 wide and 800
  // high means pages 480 wide by default.
  bool setVisibleRect(const crane2d::CCRect& rect, int offsetX, int offsetY, int buffer) override;
};

// A vertical pager: pages as tall as the visible rectangle by default.
class VLVerPageScroller : public VLScrollerWithDelayInit {
 public:
  static VLVerPageScroller* node(float gap, int count);
  virtual bool init(float gap, int count);
  using VLScrollerWithDelayInit::init;
  // Works on the other axis: the same 480 by 800 rectangle means pages 800 tall by default.
  bool setVisibleRect(const crane2d::CCRect& rect, int offsetX, int offsetY, int buffer) override;
};

}  // namespace vortlane

#endif

/*
 * Declares the scene-graph node and the state behind it: placement inputs such as position, scale
 * and skew, next to matrices cached from them. The inputs and the caches are tied together by
 * three dirty flags, so a matrix need not be rebuilt until it is asked for. Parents hold children
 * in an array and children point back, which lets conversions climb to the root while drawing and
 * colour updates go down. Sizes and positions exist in points and in pixels, and both copies have
 * to change together.
 */
#ifndef CRANE2D_BASE_NODES_CCNODE_H
#define CRANE2D_BASE_NODES_CCNODE_H

#include <GLES/gl.h>

#include "crane2d/CCScheduler.h"
#include "crane2d/ccTypes.h"
#include "crane2d/cocoa/CCAffineTransform.h"
#include "crane2d/cocoa/CCGeometry.h"
#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

// The declarations below use these types only through pointers, so the names are enough here. A
// source file that calls into them needs their headers.
class CCAction;
class CCArray;
class CCCamera;
class CCGridBase;
class CCTouch;

// This is the default of m_nTag, so every untagged node shares it and a lookup by -1 cannot single
// one out.
enum {
  kCCNodeTagInvalid = -1,
};

enum {
  kCCNodeOnEnter = 0,
  kCCNodeOnExit = 1,
};

// Base of every scene-graph node: a 2D transform kept in points and in
// pixels, z-ordered retained children, a camera and a grid, the link to the
// scheduler and the action manager, and this game's additions (alpha and
// colour multiplier cascades, touch flags, bounding rectangles, a script
// handler for enter and exit).
class CCNode : public CCObject {
 public:
  CCNode();
  ~CCNode() override;

  static CCNode* node();

  // Transform and geometry. Setters of anything that moves the node mark the
  // cached transforms dirty.
  virtual int getZOrder();
  virtual float getVertexZ();
  virtual void setVertexZ(float vertexZ);
  virtual float getRotation();
  virtual void setRotation(float rotation);
  // One number stands for two stored factors, so it describes the node only when they are equal:
  // factors of 2 and 3 have no single answer.
  virtual float getScale();
  virtual void setScale(float scale);
  virtual float getScaleX();
  virtual void setScaleX(float scaleX);
  virtual float getScaleY();
  virtual void setScaleY(float scaleY);
  virtual const CCPoint& getPosition();
  // The float overload below shares this name. A subclass that overrides just one of them hides
  // the other unless it adds a using declaration.
  virtual void setPosition(const CCPoint& position);
  virtual const CCPoint& getPositionInPixels();
  virtual void setPositionInPixels(const CCPoint& position);
  virtual CCPoint getPositionLua();
  virtual void getPosition(float* x, float* y);
  virtual float getPositionX();
  virtual float getPositionY();
  virtual void setPositionX(float x);
  virtual void setPositionY(float y);
  virtual void setPosition(float x, float y);
  virtual void setPositionInPixels(float x, float y);
  virtual float getSkewX();
  virtual void setSkewX(float skewX);
  virtual float getSkewY();
  virtual void setSkewY(float skewY);
  virtual CCArray* getChildren();
  virtual CCCamera* getCamera();
  virtual CCGridBase* getGrid();
  virtual void setGrid(CCGridBase* grid);
  virtual bool getIsVisible();
  virtual void setIsVisible(bool visible);
  virtual const CCPoint& getAnchorPoint();
  virtual void setAnchorPoint(const CCPoint& point);
  virtual const CCPoint& getAnchorPointInPixels();
  virtual const CCSize& getContentSize();
  virtual void setContentSize(const CCSize& size);
  virtual const CCSize& getContentSizeInPixels();
  virtual void setContentSizeInPixels(const CCSize& size);
  virtual bool getIsRunning();
  virtual CCNode* getParent();
  virtual void setParent(CCNode* parent);
  virtual bool getIsRelativeAnchorPoint();
  virtual void setIsRelativeAnchorPoint(bool relative);
  virtual int getTag();
  virtual void setTag(int tag);
  virtual void* getUserData();
  virtual void setUserData(void* data);

  // Life cycle and script events
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  virtual void registerScriptHandler(int handler);
  virtual void unregisterScriptHandler();

  // Children
  virtual void addChild(CCNode* child);
  virtual void addChild(CCNode* child, int zOrder);
  virtual void addChild(CCNode* child, int zOrder, int tag);
  virtual void removeChild(CCNode* child, bool cleanup);
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  // The z order has a getter but no setter: the parent keeps its children sorted, so a change has
  // to go through the parent to keep the list and the child's value in step.
  virtual void reorderChild(CCNode* child, int zOrder);
  virtual void cleanup();

  // Drawing
  virtual void draw();
  virtual void visit();

  // Touch hooks, read by the framework's touch routing
  virtual bool isContextSizeAsActualContextSize();
  virtual bool isTouchHitSelf(const CCPoint& worldPoint);
  virtual bool isSureTouchNotInSelf(const CCPoint& worldPoint);
  virtual bool getIsTouchEnable();
  virtual void setIsTouchEnable(bool enable);
  virtual bool getIsTouchChildren();
  virtual void setIsTouchChildren(bool enable);

  // Colour multiplier
  virtual const ccColor4F& getColorMultiplier();
  virtual void setColorMultiplier(const ccColor4F& multiplier);
  virtual void recursiveUpdateCombinedColorMultiplier(const ccColor4F& parentCombined);

  // Returns the stored product without working it out again, so it is only as fresh as the last
  // update passed down from the parent.
  const ccColor4F& getCombinedColorMultiplier() const { return m_tCombinedColorMultiplier; }

  float getAlpha() const { return m_fAlpha; }
  // Stores the value as given, with no clamping to 0..1, and leaves m_fCombinedAlpha alone. After
  // setAlpha(0.5f), getCombinedAlpha still returns the previous result until the next visit.
  void setAlpha(float alpha) { m_fAlpha = alpha; }
  bool getIgnoreAlpha() const { return m_bIgnoreAlpha; }
  void setIgnoreAlpha(bool ignore) { m_bIgnoreAlpha = ignore; }
  // The alpha the last visit worked out for this node.
  float getCombinedAlpha() const { return m_fCombinedAlpha; }

  unsigned int getChildrenCount();
  CCNode* getChildByTag(int tag);
  void removeChildByTag(int tag, bool cleanup);
  void removeFromParentAndCleanup(bool cleanup);

  // Actions and scheduling, with this node as the target
  CCAction* runAction(CCAction* action);
  void stopAllActions();
  void stopAction(CCAction* action);
  void stopActionByTag(int tag);
  CCAction* getActionByTag(int tag);
  unsigned int numberOfRunningActions();
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  void schedule(SEL_SCHEDULE selector, ccTime interval);
  // Takes no interval, so two schedules of the same selector on one node could not be told apart
  // here.
  void unschedule(SEL_SCHEDULE selector);
  void unscheduleAllSelectors();
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();

  // Applies the transform to the current GL matrix (ancestors root first).
  void transform();
  // The root has to come first because GL multiplies each new matrix onto the right of the current
  // one, so a parent's transform must be in place before its child's.
  void transformAncestors();

  // Transforms, all in pixels
  CCAffineTransform nodeToParentTransform();
  CCAffineTransform parentToNodeTransform();
  // Points are row vectors, so the node's own transform is the first operand of a concatenation
  // and each ancestor's follows it, ending with the root's.
  CCAffineTransform nodeToWorldTransform();
  CCAffineTransform worldToNodeTransform();

  // Conversions, points in and out
  CCPoint convertToNodeSpace(const CCPoint& worldPoint);
  CCPoint convertToWorldSpace(const CCPoint& nodePoint);
  CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint);
  CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint);
  CCPoint convertTouchToNodeSpace(CCTouch* touch);
  CCPoint convertTouchToNodeSpaceAR(CCTouch* touch);

  CCRect boundingBox();
  CCRect boundingBoxInPixels();

  // Own content united with the children's rectangles; deeper levels always
  // skip invisible nodes.
  void getBoundRecInParentInPixels(CCRect& out, bool visibleOnly);
  // Passing false for visibleOnly lets in a hidden direct child, but still not a hidden
  // grandchild.
  void getBoundRectSelfInPixels(CCRect& out, bool visibleOnly);
  void getBoundRectInParent(CCRect& out, bool visibleOnly);
  void getBoundRectSelf(CCRect& out, bool visibleOnly);
  CCRect getBoundRect(bool visibleOnly);
  CCRect getBoundRectAsSelf(bool visibleOnly);

 protected:
  void setAllTransformsDirty();
  void insertChild(CCNode* child, int z);
  void boundRectInPixels(CCRect& out, bool visibleOnly, bool inParent);

  int m_nZOrder = 0;
  float m_fVertexZ = 0;
  float m_fRotation = 0;
  float m_fScaleX = 1;
  float m_fScaleY = 1;
  CCPoint m_tPosition;
  // The same position in the other unit. At a content scale factor of 2, (10, 20) in points is
  // (20, 40) here.
  CCPoint m_tPositionInPixels;
  float m_fSkewX = 0;
  float m_fSkewY = 0;
  // Null by default, so code that walks the children has to allow for a node without an array.
  CCArray* m_pChildren = nullptr;
  CCCamera* m_pCamera = nullptr;
  CCGridBase* m_pGrid = nullptr;
  bool m_bIsVisible = true;
  CCPoint m_tAnchorPoint;
  // Has a getter but no setter, so outside code can change it only as an effect of other setters.
  CCPoint m_tAnchorPointInPixels;
  CCSize m_tContentSize;
  CCSize m_tContentSizeInPixels;
  bool m_bIsRunning = false;
  // The parent already retains this node, so retaining it back would form a cycle that keeps both
  // alive.
  CCNode* m_pParent = nullptr;
  bool m_bIsRelativeAnchorPoint = true;
  int m_nTag = kCCNodeTagInvalid;
  // A void pointer offers no reference count to hold, so whoever sets it must keep the object
  // alive while it can still be read.
  void* m_pUserData = nullptr;
  float m_fCombinedAlpha = 1.0f;
  CCAffineTransform m_tTransform;
  CCAffineTransform m_tInverse;
  // Sixteen floats in the column-major order GL expects, which puts the 2D translation at indexes
  // 12 and 13.
  GLfloat m_pTransformGL[16];
  // All three flags start true so that the first use builds each form. They are separate because
  // the forms are rebuilt separately: clearing one must not mark the others as current.
  bool m_bIsTransformDirty = true;
  bool m_bIsInverseDirty = true;
  bool m_bIsTransformGLDirty = true;
  int m_nScriptHandler = 0;
  float m_fAlpha = 1.0f;
  bool m_bIsTouchEnable = true;
  bool m_bIsTouchChildren = true;
  bool m_bIgnoreAlpha = false;
  // Ones are neutral in a multiplication, so an untouched node leaves its colours as they are.
  ccColor4F m_tColorMultiplier = {1, 1, 1, 1};
  ccColor4F m_tCombinedColorMultiplier = {1, 1, 1, 1};
};

}  // namespace crane2d

#endif

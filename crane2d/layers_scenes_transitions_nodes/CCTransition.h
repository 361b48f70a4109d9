#ifndef CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITION_H
#define CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITION_H

#include "crane2d/actions/CCActionSupport.h"
#include "crane2d/layers_scenes_transitions_nodes/CCScene.h"

namespace crane2d {

class CCActionInterval;

// Which way a flip turns: left and up share 0, right and down share 1.
enum tOrientation {
  kOrientationLeftOver = 0,
  kOrientationRightOver = 1,
  kOrientationUpOver = 0,
  kOrientationDownOver = 1,
};

// A scene that shows the running scene (out) and a new one (in) together
// while actions animate them, then hands the director over to the in scene.
// Touch dispatch is off from the moment a transition is made until every
// transition made has been handed over or destroyed.
class CCTransitionScene : public CCScene {
 public:
  ~CCTransitionScene() override;

  // Null (logged) while no scene runs or without an in scene.
  static CCTransitionScene* transitionWithDuration(ccTime t, CCScene* scene);
  virtual bool initWithDuration(ccTime t, CCScene* scene);
  virtual void sceneOrder();

  void draw() override;
  void onEnter() override;
  void onExit() override;
  void cleanup() override;

  // Resets both scenes and asks for the hand-over on the next tick.
  void finish();
  void hideOutShowIn();
  void setNewScene(ccTime dt);

  CCScene* getInScene() const { return m_pInScene; }
  CCScene* getOutScene() const { return m_pOutScene; }
  bool isInSceneOnTop() const { return m_bIsInSceneOnTop; }

 protected:
  // The callback action that runs `finish`.
  CCFiniteTimeAction* finishAction();
  // The callback action that runs `hideOutShowIn`.
  CCFiniteTimeAction* hideOutShowInAction();

  CCScene* m_pInScene = nullptr;
  CCScene* m_pOutScene = nullptr;
  ccTime m_fDuration = 0;
  bool m_bIsInSceneOnTop = false;
  bool m_bIsSendCleanupToScene = false;

 private:
  // Counts this transition among those holding touches off, once.
  bool m_bHoldsTouches = false;
};

// The factory of a transition class that adds no data to Base.
template <typename Self, typename Base>
class CCTransitionWith : public Base {
 public:
  static Self* transitionWithDuration(ccTime t, CCScene* scene) {
    return actions::made<Self>([&](Self* self) { return self->initWithDuration(t, scene); });
  }
};

// A transition with a direction.
class CCTransitionSceneOriented : public CCTransitionScene {
 public:
  static CCTransitionSceneOriented* transitionWithDuration(ccTime t, CCScene* scene,
                                                           tOrientation orientation);
  using CCTransitionScene::initWithDuration;
  virtual bool initWithDuration(ccTime t, CCScene* scene, tOrientation orientation);

 protected:
  // Both halves of a flip: the out scene turns away, then the in scene
  // turns in. `firstSet` picks the in scene's start and turn (270, 90)
  // over (90, -90); a zoom flip also scales.
  void runFlip(bool firstSet, float inAngleX, float outAngleX, bool zoom, bool showAfterSpawn);

  tOrientation m_eOrientation = kOrientationLeftOver;
};

// Wraps a transition's main action in its ease.
class CCTransitionEaseScene {
 public:
  virtual ~CCTransitionEaseScene() = default;
  virtual CCActionInterval* easeActionWithAction(CCActionInterval* action) = 0;
};

// The flips: the oriented factory with the class's own onEnter.
template <typename Self>
class CCTransitionFlip : public CCTransitionSceneOriented {
 public:
  static Self* transitionWithDuration(ccTime t, CCScene* scene, tOrientation orientation) {
    return actions::made<Self>(
        [&](Self* self) { return self->initWithDuration(t, scene, orientation); });
  }
};

class CCTransitionRotoZoom : public CCTransitionWith<CCTransitionRotoZoom, CCTransitionScene> {
 public:
  void onEnter() override;
};

class CCTransitionJumpZoom : public CCTransitionWith<CCTransitionJumpZoom, CCTransitionScene> {
 public:
  void onEnter() override;
};

// The in scene slides in over the still out scene.
class CCTransitionMoveInL : public CCTransitionWith<CCTransitionMoveInL, CCTransitionScene>,
                            public CCTransitionEaseScene {
 public:
  virtual void initScenes();
  virtual CCActionInterval* action();
  CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
  void onEnter() override;
};

class CCTransitionMoveInR : public CCTransitionWith<CCTransitionMoveInR, CCTransitionMoveInL> {
 public:
  void initScenes() override;
};

class CCTransitionMoveInT : public CCTransitionWith<CCTransitionMoveInT, CCTransitionMoveInL> {
 public:
  void initScenes() override;
};

class CCTransitionMoveInB : public CCTransitionWith<CCTransitionMoveInB, CCTransitionMoveInL> {
 public:
  void initScenes() override;
};

// Both scenes move by the same amount: the in scene pushes the out one out.
class CCTransitionSlideInL : public CCTransitionWith<CCTransitionSlideInL, CCTransitionScene>,
                             public CCTransitionEaseScene {
 public:
  void sceneOrder() override;
  virtual void initScenes();
  virtual CCActionInterval* action();
  CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
  void onEnter() override;
};

class CCTransitionSlideInR : public CCTransitionWith<CCTransitionSlideInR, CCTransitionSlideInL> {
 public:
  void sceneOrder() override;
  void initScenes() override;
  CCActionInterval* action() override;
};

class CCTransitionSlideInT : public CCTransitionWith<CCTransitionSlideInT, CCTransitionSlideInL> {
 public:
  void sceneOrder() override;
  void initScenes() override;
  CCActionInterval* action() override;
};

class CCTransitionSlideInB : public CCTransitionWith<CCTransitionSlideInB, CCTransitionSlideInL> {
 public:
  void sceneOrder() override;
  void initScenes() override;
  CCActionInterval* action() override;
};

class CCTransitionShrinkGrow : public CCTransitionWith<CCTransitionShrinkGrow, CCTransitionScene>,
                               public CCTransitionEaseScene {
 public:
  CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
  void onEnter() override;
};

class CCTransitionFlipX : public CCTransitionFlip<CCTransitionFlipX> {
 public:
  void onEnter() override;
};

class CCTransitionFlipY : public CCTransitionFlip<CCTransitionFlipY> {
 public:
  void onEnter() override;
};

class CCTransitionFlipAngular : public CCTransitionFlip<CCTransitionFlipAngular> {
 public:
  void onEnter() override;
};

class CCTransitionZoomFlipX : public CCTransitionFlip<CCTransitionZoomFlipX> {
 public:
  void onEnter() override;
};

class CCTransitionZoomFlipY : public CCTransitionFlip<CCTransitionZoomFlipY> {
 public:
  void onEnter() override;
};

class CCTransitionZoomFlipAngular : public CCTransitionFlip<CCTransitionZoomFlipAngular> {
 public:
  void onEnter() override;
};

// Fades to a colour, swaps the scenes and fades back.
class CCTransitionFade : public CCTransitionScene {
 public:
  static CCTransitionFade* transitionWithDuration(ccTime t, CCScene* scene, const ccColor3B& color);
  // Through black.
  bool initWithDuration(ccTime t, CCScene* scene) override;
  virtual bool initWithDuration(ccTime t, CCScene* scene, const ccColor3B& color);
  void onEnter() override;
  void onExit() override;

 protected:
  ccColor4B m_tColor{0, 0, 0, 0};
};

// The out scene's snapshot fades away over the in scene's. A snapshot that
// cannot be made finishes the transition at once.
class CCTransitionCrossFade : public CCTransitionWith<CCTransitionCrossFade, CCTransitionScene> {
 public:
  // Nothing: only the layer with the two snapshots shows.
  void draw() override;
  void onEnter() override;
  void onExit() override;
};

// The out scene's tiles switch off in a random order.
class CCTransitionTurnOffTiles
    : public CCTransitionWith<CCTransitionTurnOffTiles, CCTransitionScene>,
      public CCTransitionEaseScene {
 public:
  void sceneOrder() override;
  CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
  void onEnter() override;
};

// Three columns (rows) of both scenes slide apart and back together.
class CCTransitionSplitCols : public CCTransitionWith<CCTransitionSplitCols, CCTransitionScene>,
                              public CCTransitionEaseScene {
 public:
  virtual CCActionInterval* action();
  CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
  void onEnter() override;
};

class CCTransitionSplitRows
    : public CCTransitionWith<CCTransitionSplitRows, CCTransitionSplitCols> {
 public:
  CCActionInterval* action() override;
};

// The out scene's tiles fade out towards a corner or edge.
class CCTransitionFadeTR : public CCTransitionWith<CCTransitionFadeTR, CCTransitionScene>,
                           public CCTransitionEaseScene {
 public:
  void sceneOrder() override;
  virtual CCActionInterval* actionWithSize(const ccGridSize& size);
  CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
  void onEnter() override;
};

class CCTransitionFadeBL : public CCTransitionWith<CCTransitionFadeBL, CCTransitionFadeTR> {
 public:
  CCActionInterval* actionWithSize(const ccGridSize& size) override;
};

class CCTransitionFadeUp : public CCTransitionWith<CCTransitionFadeUp, CCTransitionFadeTR> {
 public:
  CCActionInterval* actionWithSize(const ccGridSize& size) override;
};

class CCTransitionFadeDown : public CCTransitionWith<CCTransitionFadeDown, CCTransitionFadeTR> {
 public:
  CCActionInterval* actionWithSize(const ccGridSize& size) override;
};

// The out page turns away (backwards: the in page turns back in).
class CCTransitionPageTurn : public CCTransitionScene {
 public:
  static CCTransitionPageTurn* transitionWithDuration(ccTime t, CCScene* scene, bool backwards);
  using CCTransitionScene::initWithDuration;
  virtual bool initWithDuration(ccTime t, CCScene* scene, bool backwards);
  void sceneOrder() override;
  CCActionInterval* actionWithSize(const ccGridSize& size);
  void onEnter() override;

 protected:
  bool m_bBack = false;
};

}  // namespace crane2d

#endif

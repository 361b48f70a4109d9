// The transitions that work on snapshots of the scenes.
#include "crane2d/layers_scenes_transitions_nodes/CCTransitionRadial.h"

#include "crane2d/CCDirector.h"
#include "crane2d/actions/CCActionColor.h"
#include "crane2d/actions/CCActionComposite.h"
#include "crane2d/actions/CCActionProgressTimer.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayerColor.h"
#include "crane2d/layers_scenes_transitions_nodes/CCTransitionTags.h"
#include "crane2d/misc_nodes/CCRenderTexture.h"
#include "crane2d/sprite_nodes/CCSprite.h"

namespace crane2d {

CCRenderTexture* snapshotOfScene(CCScene* scene, bool clearFirst) {
  const CCSize s = CCDirector::sharedDirector()->getWinSize();
  CCRenderTexture* texture = CCRenderTexture::renderTextureWithWidthAndHeight(
      static_cast<int>(s.width), static_cast<int>(s.height));
  if (!texture) return nullptr;
  texture->getSprite()->setAnchorPoint(CCPoint(0.5f, 0.5f));
  texture->setPosition(CCPoint(s.width / 2, s.height / 2));
  texture->setAnchorPoint(CCPoint(0.5f, 0.5f));
  // Opaque black fills whatever the scene does not paint, so the snapshot has no see-through
  // areas.
  if (clearFirst) texture->clear(0, 0, 0, 1);
  // What visit() draws between begin() and end() goes into the texture and not to the screen.
  texture->begin();
  scene->visit();
  texture->end(false);
  return texture;
}

// ---- cross-fade ----

void CCTransitionCrossFade::draw() {}

void CCTransitionCrossFade::onEnter() {
  CCTransitionScene::onEnter();
  CCRenderTexture* in = snapshotOfScene(m_pInScene, false);
  // The second snapshot is tried only if the first was made, so a null out covers both failures.
  CCRenderTexture* out = in ? snapshotOfScene(m_pOutScene, false) : nullptr;
  if (!out) {
    // No action has been started yet, so nothing else would end the transition.
    finish();
    return;
  }
  CCLayerColor* layer = CCLayerColor::layerWithColor(ccColor4B{0, 0, 0, 0});
  // The in snapshot adds its colours to what is behind it, and the out snapshot blends over it by
  // alpha. As that alpha falls from 255 to 0 the in picture comes through; halfway, each gives
  // about half.
  in->getSprite()->setBlendFunc(ccBlendFunc{GL_ONE, GL_ONE});
  out->getSprite()->setBlendFunc(ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
  // The out snapshot is drawn over the in one.
  layer->addChild(in);
  layer->addChild(out);
  in->getSprite()->setOpacity(255);
  out->getSprite()->setOpacity(255);
  // The real scenes are swapped before finishAction(), while the in snapshot still fills the
  // window.
  out->getSprite()->runAction(CCSequence::actions(CCFadeTo::actionWithDuration(m_fDuration, 0),
                                                  hideOutShowInAction(), finishAction(), nullptr));
  addChild(layer, 2, kSceneFade);
}

void CCTransitionCrossFade::onExit() {
  removeChildByTag(kSceneFade, false);
  CCTransitionScene::onExit();
}

// ---- radial wipe ----

void CCTransitionRadialCCW::sceneOrder() { m_bIsInSceneOnTop = false; }

CCProgressTimerType CCTransitionRadialCCW::radialType() { return kCCProgressTimerTypeRadialCCW; }

CCProgressTimerType CCTransitionRadialCW::radialType() { return kCCProgressTimerTypeRadialCW; }

void CCTransitionRadialCCW::onEnter() {
  CCTransitionScene::onEnter();
  CCRenderTexture* snapshot = snapshotOfScene(m_pOutScene, true);
  CCProgressTimer* wipe =
      snapshot ? CCProgressTimer::progressWithTexture(snapshot->getSprite()->getTexture()) : nullptr;
  // This comes after the snapshot, since a hidden out scene would not be drawn into it, and before
  // the null test, so the in scene is also visible when the transition ends early.
  hideOutShowIn();
  if (!wipe) {
    finish();
    return;
  }
  const CCSize s = CCDirector::sharedDirector()->getWinSize();
  // A render texture holds its picture upside down, and the timer is built from the bare texture,
  // so the flip has to be set here.
  wipe->getSprite()->setFlipY(true);
  wipe->setType(radialType());
  wipe->setPercentage(100);
  wipe->setPosition(CCPoint(s.width / 2, s.height / 2));
  wipe->setAnchorPoint(CCPoint(0.5f, 0.5f));
  // The percentage is the part of the snapshot still shown: 100 covers the in scene, 50 leaves
  // half, 0 uncovers it all.
  wipe->runAction(CCSequence::actions(CCProgressFromTo::actionWithDuration(m_fDuration, 100, 0),
                                      finishAction(), nullptr));
  addChild(wipe, 2, kSceneRadial);
}

void CCTransitionRadialCCW::onExit() {
  removeChildByTag(kSceneRadial, false);
  CCTransitionScene::onExit();
}

}  // namespace crane2d

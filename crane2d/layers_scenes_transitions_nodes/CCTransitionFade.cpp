// Fading through a colour.
#include "crane2d/actions/CCActionColor.h"
#include "crane2d/actions/CCActionComposite.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayerColor.h"
#include "crane2d/layers_scenes_transitions_nodes/CCTransition.h"
#include "crane2d/layers_scenes_transitions_nodes/CCTransitionTags.h"

namespace crane2d {

// The same three values reach the three-argument init below, and the scene takes part in the fade
// from its onEnter.
CCTransitionFade* CCTransitionFade::transitionWithDuration(ccTime t, CCScene* scene,
                                                           const ccColor3B& color) {
  return actions::made<CCTransitionFade>(
      [&](CCTransitionFade* self) { return self->initWithDuration(t, scene, color); });
}

bool CCTransitionFade::initWithDuration(ccTime t, CCScene* scene) {
  return initWithDuration(t, scene, ccColor3B{0, 0, 0});
}

bool CCTransitionFade::initWithDuration(ccTime t, CCScene* scene, const ccColor3B& color) {
  if (!CCTransitionScene::initWithDuration(t, scene)) return false;
  // Alpha 0 makes the colour layer start clear, so the first frame still shows the old scene.
  m_tColor = ccColor4B{color.r, color.g, color.b, 0};
  return true;
}

void CCTransitionFade::onEnter() {
  CCTransitionScene::onEnter();
  CCLayerColor* layer = CCLayerColor::layerWithColor(m_tColor);
  // The new scene stays hidden until hideOutShowInAction() in the middle of the sequence swaps the
  // scenes, when the layer is fully opaque and covers the change.
  m_pInScene->setIsVisible(false);
  addChild(layer, 2, kSceneFade);
  // For a duration of 1.0 the layer covers for 0.5, the scenes swap, and it clears for 0.5.
  const ccTime half = m_fDuration / 2;
  layer->runAction(CCSequence::actions(CCFadeIn::actionWithDuration(half), hideOutShowInAction(),
                                       CCFadeOut::actionWithDuration(half), finishAction(),
                                       nullptr));
}

void CCTransitionFade::onExit() {
  CCTransitionScene::onExit();
  removeChildByTag(kSceneFade, false);
}

}  // namespace crane2d

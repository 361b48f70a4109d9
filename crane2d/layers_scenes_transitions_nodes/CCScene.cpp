/*
 * Sets up the root node of a screen with its anchor at the centre, the point scaling and rotation
 * work around, and sizes it to the director's window.
 */
#include "crane2d/layers_scenes_transitions_nodes/CCScene.h"

#include "crane2d/CCDirector.h"

namespace crane2d {

CCScene::CCScene() {
  setIsRelativeAnchorPoint(false);
  setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCScene* CCScene::node() {
  auto* scene = new CCScene();
  if (!scene->init()) {
    delete scene;
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

bool CCScene::init() {
  CCDirector* director = CCDirector::sharedDirector();
  if (!director) return false;
  setContentSize(director->getWinSize());
  return true;
}

}  // namespace crane2d

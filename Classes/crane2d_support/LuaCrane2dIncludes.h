#ifndef CLASSES_CRANE2D_SUPPORT_LUACRANE2DINCLUDES_H
#define CLASSES_CRANE2D_SUPPORT_LUACRANE2DINCLUDES_H

// Everything the generated bindings name: the bound classes, the binding
// frame and the few script-side helpers that have no engine function.
#include <string>
#include <vector>

#include "Classes/crane2d_support/LuaBindingFrame.h"
#include "Classes/crane2d_support/LuaCrane2d.h"
#include "Classes/crane2d_support/LuaScriptHelpers.h"
#include "Classes/crane2d_support/LuaScriptLinks.h"
#include "Classes/crane2d_support/LuaSingletons.h"
#include "crane2d/CCCamera.h"
#include "crane2d/CCConfiguration.h"
#include "crane2d/CCDirector.h"
#include "crane2d/CCScheduler.h"
#include "crane2d/actions/CCAction.h"
#include "crane2d/actions/CCActionInterval.h"
#include "crane2d/actions/CCActionManager.h"
#include "crane2d/actions/CCActionProgressTimer.h"
#include "crane2d/base_nodes/CCAtlasNode.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/ccTypes.h"
#include "crane2d/cocoa/CCAffineTransform.h"
#include "crane2d/cocoa/CCArray.h"
#include "crane2d/cocoa/CCGeometry.h"
#include "crane2d/cocoa/CCMutableArray.h"
#include "crane2d/cocoa/CCMutableDictionary.h"
#include "crane2d/cocoa/CCObject.h"
#include "crane2d/cocoa/CCString.h"
#include "crane2d/effects/CCGrid.h"
#include "crane2d/label_nodes/CCLabelAtlas.h"
#include "crane2d/label_nodes/CCLabelBMFont.h"
#include "crane2d/label_nodes/CCLabelTTF.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayer.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayerColor.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayerGradient.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayerMultiplex.h"
#include "crane2d/layers_scenes_transitions_nodes/CCScene.h"
#include "crane2d/menu_nodes/CCMenu.h"
#include "crane2d/menu_nodes/CCMenuItem.h"
#include "crane2d/misc_nodes/CCProgressTimer.h"
#include "crane2d/misc_nodes/CCRenderTexture.h"
#include "crane2d/misc_nodes/CCRibbon.h"
#include "crane2d/particle_nodes/CCParticleExamples.h"
#include "crane2d/platform/CCCommon.h"
#include "crane2d/sprite_nodes/CCAnimation.h"
#include "crane2d/sprite_nodes/CCAnimationCache.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "crane2d/sprite_nodes/CCSpriteBatchNode.h"
#include "crane2d/sprite_nodes/CCSpriteFrame.h"
#include "crane2d/sprite_nodes/CCSpriteFrameCache.h"
#include "crane2d/support/CCNotificationCenter.h"
#include "crane2d/support/CCPointExtension.h"
#include "crane2d/support/CCUserDefault.h"
#include "crane2d/text_input_node/CCTextFieldTTF.h"
#include "crane2d/textures/CCTexture2D.h"
#include "crane2d/textures/CCTextureAtlas.h"
#include "crane2d/tileMap_parallax_nodes/CCParallaxNode.h"
#include "crane2d/tileMap_parallax_nodes/CCTMXTiledMap.h"
#include "crane2d/tileMap_parallax_nodes/CCTileMapAtlas.h"
#include "crane2d/touch_dispatcher/CCTouch.h"
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"

using namespace crane2d;
using namespace luabinding;

#endif

#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_LUASCRIPTLINKS_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_LUASCRIPTLINKS_H

// What scripts hold of engine objects, so a script's mistake never frees or
// links what the engine still holds: the references a script owns (from
// `new`, `retain`, or a call that hands one over such as `copy`) and the
// parents it set by hand. Native reference counting is unchanged.
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/cocoa/CCObject.h"

// The script now owns one more reference to the object (already counted).
void luaScriptTakesReference(crane2d::CCObject* object);
// Gives up one reference the script owns; false (nothing done) when it owns
// none.
bool luaScriptDropsReference(crane2d::CCObject* object);
// The object with this id is being destroyed: forget its references and
// unlink the nodes whose parent a script set to it.
void luaScriptForgetObject(unsigned int id);
// A Lua state closes or opens: nothing it held is tracked any more.
void luaScriptForgetAll();

namespace luabinding {

// The scripts' retain, release and autorelease: release and autorelease only
// give up references the script owns; a surplus one is refused with a log
// line.
void CCObject_retain(crane2d::CCObject* self);
void CCObject_release(crane2d::CCObject* self);
void CCObject_autorelease(crane2d::CCObject* self);

// The scripts' setParent: never the node itself or one of its descendants;
// the link is cleared when the parent is destroyed first.
void CCNode_setParent(crane2d::CCNode* self, crane2d::CCNode* parent);

}  // namespace luabinding

#endif

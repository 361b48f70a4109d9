/*
 * Keeps two tables keyed by object id: how many references scripts own, and which parents they
 * set. The luabinding wrappers update these tables before or after the engine call, and release
 * and autorelease go ahead only when the count shows a reference to give up. On an object's
 * destruction, luaScriptForgetObject drops its entries and detaches children still linked to it.
 */
#include "Classes/crane2d_support/binding_frame/LuaScriptLinks.h"

#include <unordered_map>

#include "crane2d/platform/CCCommon.h"

using crane2d::CCNode;
using crane2d::CCLog;
using crane2d::CCObject;

namespace {

// Script-owned references by object id (ids are never reused).
std::unordered_map<unsigned int, unsigned int> g_references;

// Parents set by scripts, by child id.
struct ParentLink {
  CCNode* child;
  CCNode* parent;
  unsigned int parentId;
};
std::unordered_map<unsigned int, ParentLink> g_parents;

bool isAncestorOrSelf(CCNode* candidate, CCNode* node) {
  for (CCNode* at = node; at != nullptr; at = at->getParent()) {
    if (at == candidate) return true;
  }
  return false;
}

}  // namespace

void luaScriptTakesReference(CCObject* object) {
  if (object != nullptr) ++g_references[object->m_uID];
}

bool luaScriptDropsReference(CCObject* object) {
  auto it = g_references.find(object->m_uID);
  if (it == g_references.end()) return false;
  // A count that reaches zero is erased, so a missing entry means no ownership. From no entry, two
  // retains allow two releases and a third is refused.
  if (--it->second == 0) g_references.erase(it);
  return true;
}

void luaScriptForgetObject(unsigned int id) {
  g_references.erase(id);
  g_parents.erase(id);
  for (auto it = g_parents.begin(); it != g_parents.end();) {
    if (it->second.parentId == id) {
      // The child may have another parent by now, so it is detached only while it still points at
      // the recorded one.
      if (it->second.child->getParent() == it->second.parent) it->second.child->setParent(nullptr);
      it = g_parents.erase(it);
    } else {
      ++it;
    }
  }
}

void luaScriptForgetAll() {
  g_references.clear();
  g_parents.clear();
}

namespace luabinding {

void CCObject_retain(CCObject* self) {
  self->retain();
  luaScriptTakesReference(self);
}

void CCObject_release(CCObject* self) {
  // The count is lowered before the engine call because release may destroy the object, and its id
  // could not be read afterwards.
  if (!luaScriptDropsReference(self)) {
    CCLog("release refused: the script holds no reference of its own to this object");
    return;
  }
  self->release();
}

void CCObject_autorelease(CCObject* self) {
  if (!luaScriptDropsReference(self)) {
    CCLog("autorelease refused: the script holds no reference of its own to this object");
    return;
  }
  self->autorelease();
}

void CCNode_setParent(CCNode* self, CCNode* parent) {
  if (parent != nullptr && isAncestorOrSelf(self, parent)) {
    CCLog("setParent refused: the parent is the node itself or one of its descendants");
    return;
  }
  g_parents.erase(self->m_uID);
  if (parent != nullptr) g_parents[self->m_uID] = {self, parent, parent->m_uID};
  self->setParent(parent);
}

}  // namespace luabinding

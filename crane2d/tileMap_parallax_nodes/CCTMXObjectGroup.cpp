/*
 * Creates, replaces and releases the two reference-counted containers of an object group; both
 * exist from construction, so a parser can fill them through the getters straight after making a
 * group.
 */
#include "crane2d/tileMap_parallax_nodes/CCTMXObjectGroup.h"

#include "crane2d/ccMacros.h"

namespace crane2d {

CCTMXObjectGroup::CCTMXObjectGroup()
    : m_tPositionOffset(CCPointZero),
      m_pProperties(new CCStringToStringDictionary()),
      m_pObjects(new CCMutableArray<CCStringToStringDictionary*>()) {}

CCTMXObjectGroup::~CCTMXObjectGroup() {
  CC_SAFE_RELEASE(m_pObjects);
  CC_SAFE_RELEASE(m_pProperties);
}

void CCTMXObjectGroup::setProperties(CCStringToStringDictionary* properties) { ccReplaceRetained(m_pProperties, properties); }

void CCTMXObjectGroup::setObjects(CCMutableArray<CCStringToStringDictionary*>* objects) { ccReplaceRetained(m_pObjects, objects); }

}  // namespace crane2d

/*
 * Compares text objects by their bytes; dynamic_cast yields null for a null or foreign object, so
 * both count as unequal.
 */
#include "crane2d/cocoa/CCString.h"

namespace crane2d {

bool CCString::isEqual(const CCObject* other) {
  const CCString* text = dynamic_cast<const CCString*>(other);
  return text && text->m_sString == m_sString;
}

}  // namespace crane2d

#ifndef CRANE2D_COCOA_CCSTRING_H
#define CRANE2D_COCOA_CCSTRING_H

#include <string>

#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

// The engine's reference-counted text (one byte string).
class CCString : public CCObject {
 public:
  CCString() = default;
  explicit CCString(const char* text) : m_sString(text ? text : "") {}
  explicit CCString(const std::string& text) : m_sString(text) {}

  // Equal to another CCString with the same bytes; never to other objects.
  bool isEqual(const CCObject* other) override;

  const std::string& getString() const { return m_sString; }
  const char* c_str() const { return m_sString.c_str(); }

  std::string m_sString;
};

}  // namespace crane2d

#endif

#ifndef CRANE2D_TILEMAP_PARALLAX_NODES_CCTMXOBJECTGROUP_H
#define CRANE2D_TILEMAP_PARALLAX_NODES_CCTMXOBJECTGROUP_H

#include <string>

#include "crane2d/cocoa/CCGeometry.h"
#include "crane2d/cocoa/CCMutableArray.h"
#include "crane2d/cocoa/CCMutableDictionary.h"
#include "crane2d/cocoa/CCString.h"

namespace crane2d {

// Property dictionaries of maps, layers, groups, objects and tiles.
using CCStringToStringDictionary = CCMutableDictionary<std::string, CCString*>;

// An object group of a TMX map: its objects, one property dictionary each
// ("name", "type", "x", "y", "width", "height" and their own properties).
class CCTMXObjectGroup : public CCObject {
 public:
  CCTMXObjectGroup();
  ~CCTMXObjectGroup() override;

  virtual const CCPoint& getPositionOffset() { return m_tPositionOffset; }
  virtual void setPositionOffset(const CCPoint& offset) { m_tPositionOffset = offset; }
  virtual CCStringToStringDictionary* getProperties() { return m_pProperties; }
  virtual void setProperties(CCStringToStringDictionary* properties);
  virtual CCMutableArray<CCStringToStringDictionary*>* getObjects() { return m_pObjects; }
  virtual void setObjects(CCMutableArray<CCStringToStringDictionary*>* objects);

  const char* getGroupName() { return m_sGroupName.c_str(); }
  void setGroupName(const char* name) { m_sGroupName = name ? name : ""; }

 protected:
  CCPoint m_tPositionOffset;
  CCStringToStringDictionary* m_pProperties;
  CCMutableArray<CCStringToStringDictionary*>* m_pObjects;
  std::string m_sGroupName;
};

}  // namespace crane2d

#endif

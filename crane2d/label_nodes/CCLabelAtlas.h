#ifndef CRANE2D_LABEL_NODES_CCLABELATLAS_H
#define CRANE2D_LABEL_NODES_CCLABELATLAS_H

#include <string>

#include "crane2d/CCProtocols.h"
#include "crane2d/base_nodes/CCAtlasNode.h"

namespace crane2d {

// A text drawn from a character map: an image of equal cells for a run of
// consecutive byte codes. One quad per byte, all in one draw call.
class CCLabelAtlas : public CCAtlasNode, public CCLabelProtocol {
 public:
  CCLabelAtlas() = default;
  ~CCLabelAtlas() override = default;

  // Sizes in points; startCharMap is the byte of the image's first cell.
  static CCLabelAtlas* labelWithString(const char* label, const char* charMapFile, unsigned int itemWidth,
                                       unsigned int itemHeight, unsigned char startCharMap);
  bool initWithString(const char* label, const char* charMapFile, unsigned int itemWidth,
                      unsigned int itemHeight, unsigned char startCharMap);

  void updateAtlasValues() override;
  void setString(const char* label) override;
  const char* getString() override { return m_sString.c_str(); }
  virtual CCLabelProtocol* convertToLabelProtocol() { return this; }

 protected:
  std::string m_sString;
  unsigned char m_cMapStartChar = 0;
};

}  // namespace crane2d

#endif

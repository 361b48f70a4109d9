#ifndef CRANE2D_TEXTURES_CCTEXTUREATLAS_H
#define CRANE2D_TEXTURES_CCTEXTUREATLAS_H

#include <GLES/gl.h>

#include <cstddef>

#include "crane2d/cocoa/CCObject.h"
#include "crane2d/ccTypes.h"
#include "crane2d/textures/CCTexture2D.h"

namespace crane2d {

// Many quads of one texture drawn in one call. Quads 0 to total - 1 are
// drawn. Operations given an index outside the quads, or an insert into a
// full atlas, change nothing and return false.
class CCTextureAtlas : public CCObject {
 public:
  // Quads one draw call reaches with 16-bit indices; longer runs are drawn
  // in several calls.
  static const unsigned int kMaxQuads = 16384;

  CCTextureAtlas();
  ~CCTextureAtlas() override;

  static CCTextureAtlas* textureAtlasWithFile(const char* file, unsigned int capacity);
  static CCTextureAtlas* textureAtlasWithTexture(CCTexture2D* texture, unsigned int capacity);

  bool initWithFile(const char* file, unsigned int capacity);
  // A null texture is allowed.
  bool initWithTexture(CCTexture2D* texture, unsigned int capacity);

  virtual unsigned int getTotalQuads() { return m_uTotalQuads; }
  virtual unsigned int getCapacity() { return m_uCapacity; }
  virtual CCTexture2D* getTexture() { return m_pTexture; }
  virtual void setTexture(CCTexture2D* texture);
  virtual ccV3F_C4B_T2F_Quad* getQuads() { return m_pQuads; }
  // Replaces the quad array itself (no copy); the atlas frees it later.
  virtual void setQuads(ccV3F_C4B_T2F_Quad* quads) { m_pQuads = quads; }

  // Writes slot index (below the capacity); the total grows to cover it.
  bool updateQuad(ccV3F_C4B_T2F_Quad* quad, unsigned int index);
  // Inserts at index (at most the total), moving later quads up; needs room.
  bool insertQuad(ccV3F_C4B_T2F_Quad* quad, unsigned int index);
  // Moves one quad; the ones between shift toward its old place.
  bool insertQuadFromIndex(unsigned int fromIndex, unsigned int newIndex);
  bool removeQuadAtIndex(unsigned int index);
  void removeAllQuads() { m_uTotalQuads = 0; }
  // Keeps the first quads that fit; false (atlas emptied) when memory runs out.
  bool resizeCapacity(unsigned int newCapacity);

  void drawQuads();
  void drawNumberOfQuads(unsigned int n);
  // Draws n quads from start; nothing when they run past the capacity.
  void drawNumberOfQuads(unsigned int n, unsigned int start);

 private:
  void initIndices();
  // Vertex pointers into the vertex buffer from quad `firstQuad` on.
  void setVertexPointers(size_t firstQuad);
  void createBuffers();
  void deleteBuffers();

  GLushort* m_pIndices;
  GLuint m_pBuffersVBO[2];  // 0: vertices, 1: indices
  bool m_bDirty;
  unsigned int m_uTotalQuads;
  unsigned int m_uCapacity;
  CCTexture2D* m_pTexture;
  ccV3F_C4B_T2F_Quad* m_pQuads;
};

}  // namespace crane2d

#endif

#ifndef CRANE2D_EFFECTS_CCGRID_H
#define CRANE2D_EFFECTS_CCGRID_H

#include <GLES/gl.h>

#include <vector>

#include "crane2d/ccTypes.h"
#include "crane2d/cocoa/CCGeometry.h"
#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

class CCGrabber;
class CCNode;
class CCTexture2D;

// A node's grid: while active, the node draws its subtree into the grid's
// texture (beforeDraw) and the texture is then drawn as a mesh that grid
// effects move (afterDraw). Sizes with a side of 0 or less, or more points
// than 16-bit indices reach, are refused.
class CCGridBase : public CCObject {
 public:
  ~CCGridBase() override;

  // Makes a texture of the window's size (next powers of two) for the grid.
  bool initWithSize(const ccGridSize& gridSize);
  bool initWithSize(const ccGridSize& gridSize, CCTexture2D* texture, bool flipped);

  bool isActive() const { return m_bActive; }
  // Switching off has the director apply its projection again.
  void setActive(bool active);
  int getReuseGrid() const { return m_nReuseGrid; }
  void setReuseGrid(int reuseGrid) { m_nReuseGrid = reuseGrid; }
  const ccGridSize& getGridSize() const { return m_sGridSize; }
  const CCPoint& getStep() const { return m_obStep; }
  CCTexture2D* getTexture() const { return m_pTexture; }
  bool isTextureFlipped() const { return m_bIsTextureFlipped; }
  // Whether (i, j) is a point of this grid's mesh.
  bool hasPoint(const ccGridSize& pos) const;
  // Whether (i, j) is one of this grid's cells.
  bool hasCell(const ccGridSize& pos) const;

  void beforeDraw();
  void afterDraw(CCNode* target);

  virtual void blit() {}
  virtual void reuse() {}
  virtual void calculateVertexPoints() {}

 protected:
  // Whether the mesh of that size can be indexed with 16 bits.
  virtual bool fits(const ccGridSize& gridSize) const = 0;
  // Draws 6xy indexed triangles of the given arrays.
  void drawMesh(const GLvoid* vertices, const GLfloat* texCoords, const GLushort* indices);
  // Texture coordinates of a pixel point of the texture.
  void texCoordAt(float px, float py, GLfloat* out) const;

  bool m_bActive = false;
  int m_nReuseGrid = 0;
  ccGridSize m_sGridSize{0, 0};
  CCTexture2D* m_pTexture = nullptr;
  CCPoint m_obStep;
  CCGrabber* m_pGrabber = nullptr;
  bool m_bIsTextureFlipped = false;
};

// One continuous mesh; grid point (i, j) is vertex i(y + 1) + j.
class CCGrid3D : public CCGridBase {
 public:
  static CCGrid3D* gridWithSize(const ccGridSize& gridSize);
  static CCGrid3D* gridWithSize(const ccGridSize& gridSize, CCTexture2D* texture, bool flipped);

  // Points outside the grid read as zero and are not written.
  ccVertex3F vertex(const ccGridSize& pos) const;
  ccVertex3F originalVertex(const ccGridSize& pos) const;
  void setVertex(const ccGridSize& pos, const ccVertex3F& vertex);

  void blit() override;
  void reuse() override;
  void calculateVertexPoints() override;

  unsigned int vertexCount() const { return static_cast<unsigned int>(m_vertices.size()); }
  const std::vector<GLushort>& indices() const { return m_indices; }
  const std::vector<GLfloat>& texCoordinates() const { return m_texCoordinates; }

 protected:
  bool fits(const ccGridSize& gridSize) const override;

  std::vector<GLfloat> m_texCoordinates;
  std::vector<ccVertex3F> m_vertices;
  std::vector<ccVertex3F> m_originalVertices;
  std::vector<GLushort> m_indices;
};

// Separate tiles; tile (i, j) is quad iy + j.
class CCTiledGrid3D : public CCGridBase {
 public:
  static CCTiledGrid3D* gridWithSize(const ccGridSize& gridSize);
  static CCTiledGrid3D* gridWithSize(const ccGridSize& gridSize, CCTexture2D* texture,
                                     bool flipped);

  // Tiles outside the grid read as zero and are not written.
  ccQuad3 tile(const ccGridSize& pos) const;
  ccQuad3 originalTile(const ccGridSize& pos) const;
  void setTile(const ccGridSize& pos, const ccQuad3& coords);

  void blit() override;
  void reuse() override;
  void calculateVertexPoints() override;

  unsigned int tileCount() const { return static_cast<unsigned int>(m_vertices.size()); }
  const std::vector<GLushort>& indices() const { return m_indices; }
  const std::vector<GLfloat>& texCoordinates() const { return m_texCoordinates; }

 protected:
  bool fits(const ccGridSize& gridSize) const override;

  std::vector<GLfloat> m_texCoordinates;
  std::vector<ccQuad3> m_vertices;
  std::vector<ccQuad3> m_originalVertices;
  std::vector<GLushort> m_indices;
};

}  // namespace crane2d

#endif

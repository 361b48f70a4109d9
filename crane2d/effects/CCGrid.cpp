/*
 * Builds the meshes through which a node's picture is drawn distorted. Initialising checks the
 * size with fits(), takes or makes a texture, attaches a grabber to it and has the subclass fill
 * its arrays in calculateVertexPoints(). beforeDraw() then sends drawing to the texture, and
 * afterDraw() ends that, sets the projection up again and calls blit(), which hands the subclass's
 * arrays to drawMesh(). Between frames the current vertices may be moved while the original ones
 * stay as the reference, until reuse() copies the current ones over them.
 */
#include "crane2d/effects/CCGrid.h"

#include <algorithm>
#include <cstdlib>

#include "crane2d/CCDirector.h"
#include "crane2d/CCCamera.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/ccMacros.h"
#include "crane2d/effects/CCGrabber.h"
#include "crane2d/platform/ios/glu.h"
#include "crane2d/support/ccUtils.h"
#include "crane2d/textures/CCTexture2D.h"

namespace crane2d {

namespace {

// A GLushort index reaches vertices 0 to 65535, so a mesh can have at most 65536 points.
constexpr long long kMaxIndexedPoints = 65536;

// Each side is widened before 1 is added, so that a very large side cannot overflow int ahead of
// the comparison in fits().
long long points3D(const ccGridSize& s) {
  return (static_cast<long long>(s.x) + 1) * (static_cast<long long>(s.y) + 1);
}

// Ends the factories. A refused grid is released here and the caller gets null; a good one is
// autoreleased, so a caller that keeps it must retain it.
template <typename Grid>
Grid* madeGrid(Grid* grid, bool ok) {
  if (!ok) {
    grid->release();
    return nullptr;
  }
  grid->autorelease();
  return grid;
}

// Maps one unit to one window pixel with the origin at the bottom left. The first glLoadIdentity()
// resets whichever matrix is current on entry; model-view is selected on return.
void set2DProjection() {
  CCSize size = CCDirector::sharedDirector()->getWinSizeInPixels();
  glLoadIdentity();
  glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrthof(0, size.width, 0, size.height, -1024, 1024);
  glMatrixMode(GL_MODELVIEW);
}

// Puts the eye over the middle of the display, at the director's distance, looking straight at the
// z = 0 plane. Both matrices are loaded afresh, so orientation and camera transforms have to come
// after this call.
void set3DProjection() {
  CCDirector* director = CCDirector::sharedDirector();
  CCSize size = director->getDisplaySizeInPixels();
  glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(60, size.width / size.height, 0.5f, 1500.0f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(size.width / 2, size.height / 2, director->getZEye(), size.width / 2, size.height / 2, 0,
            0, 1, 0);
}

// Setting the projection to its present value makes the director apply it again, replacing the
// matrices set by the two functions above.
void reapplyDirectorProjection() {
  CCDirector* director = CCDirector::sharedDirector();
  director->setProjection(director->getProjection());
}

}  // namespace

// ---- CCGridBase ----

CCGridBase::~CCGridBase() {
  reapplyDirectorProjection();
  // Both pointers are still null if initialisation was refused, hence the null-checked releases.
  CC_SAFE_RELEASE(m_pTexture);
  CC_SAFE_RELEASE(m_pGrabber);
}

bool CCGridBase::initWithSize(const ccGridSize& gridSize) {
  if (!fits(gridSize)) return false;
  CCSize size = CCDirector::sharedDirector()->getWinSizeInPixels();
  // A 480 x 320 window gets a 512 x 512 texture, 1048576 zeroed bytes at 4 per pixel. The window
  // size is still passed as the content size, so the mesh covers only the used part.
  unsigned long potWide = ccNextPOT(static_cast<unsigned long>(size.width));
  unsigned long potHigh = ccNextPOT(static_cast<unsigned long>(size.height));
  void* data = std::calloc(potWide * potHigh, 4);
  if (!data) return false;
  auto* texture = new CCTexture2D();
  bool made = texture->initWithData(data, kCCTexture2DPixelFormat_RGBA8888, potWide, potHigh, size);
  std::free(data);
  bool ok = made && initWithSize(gridSize, texture, false);
  // The other overload has retained the texture for the grid, so this drops only the reference
  // from new; after a failure it frees the texture.
  texture->release();
  return ok;
}

bool CCGridBase::initWithSize(const ccGridSize& gridSize, CCTexture2D* texture, bool flipped) {
  if (!texture || !fits(gridSize)) return false;
  m_bActive = false;
  m_nReuseGrid = 0;
  m_sGridSize = gridSize;
  // Retained before the old texture is released, because both may be the same object.
  CC_SAFE_RETAIN(texture);
  CC_SAFE_RELEASE(m_pTexture);
  m_pTexture = texture;
  m_bIsTextureFlipped = flipped;
  CCSize content = texture->getContentSizeInPixels();
  // fits() has ruled out zero sides, so the division is defined. A 480 x 320 picture on a 12 x 8
  // grid gives steps of 40 x 40 pixels.
  m_obStep = CCPoint(content.width / gridSize.x, content.height / gridSize.y);
  CC_SAFE_RELEASE(m_pGrabber);
  m_pGrabber = new CCGrabber();
  // A failed grab does not fail the initialisation; the grabber then ignores beforeRender() and
  // afterRender().
  m_pGrabber->grab(m_pTexture);
  // Must come last, as the subclasses read the size, step, texture and flip flag set above. The
  // call is virtual, so initialising from a base constructor would not reach their versions.
  calculateVertexPoints();
  return true;
}

void CCGridBase::setActive(bool active) {
  m_bActive = active;
  if (!active) reapplyDirectorProjection();
}

// Points include the far edges and cells do not: a 4 x 3 grid has points up to (4, 3) but cells
// only up to (3, 2).
bool CCGridBase::hasPoint(const ccGridSize& pos) const {
  return pos.x >= 0 && pos.y >= 0 && pos.x <= m_sGridSize.x && pos.y <= m_sGridSize.y;
}

bool CCGridBase::hasCell(const ccGridSize& pos) const {
  return pos.x >= 0 && pos.y >= 0 && pos.x < m_sGridSize.x && pos.y < m_sGridSize.y;
}

// Needs an initialised grid, since m_pGrabber is null before that, and a matching afterDraw() to
// restore the framebuffer and colour mask.
void CCGridBase::beforeDraw() {
  set2DProjection();
  m_pGrabber->beforeRender(m_pTexture);
}

void CCGridBase::afterDraw(CCNode* target) {
  // Goes first, so that everything below draws to the framebuffer that was bound before
  // beforeDraw().
  m_pGrabber->afterRender(m_pTexture);
  set3DProjection();
  // The landscape correction is the director's own, over the display size.
  CCDirector* director = CCDirector::sharedDirector();
  director->applyOrientation();
  CCCamera* camera = target->getCamera();
  if (camera->getDirty()) {
    const CCPoint& anchor = target->getAnchorPointInPixels();
    // Moving the origin to the anchor point and back around locate() makes the camera transform
    // act about that point.
    glTranslatef(anchor.x, anchor.y, 0);
    camera->locate();
    glTranslatef(-anchor.x, -anchor.y, 0);
  }
  glBindTexture(GL_TEXTURE_2D, m_pTexture->getName());
  director->setProjection(director->getProjection());
  director->applyOrientation();
  blit();
}

// The vertex and texture coordinate arrays must already be enabled. The colour array is switched
// off so that no stale colour pointer is read, and it is enabled on return whatever its state was
// before. A stride of 0 requires tightly packed floats.
void CCGridBase::drawMesh(const GLvoid* vertices, const GLfloat* texCoords, const GLushort* indices) {
  glDisableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, vertices);
  glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
  glDrawElements(GL_TRIANGLES, 6 * m_sGridSize.x * m_sGridSize.y, GL_UNSIGNED_SHORT, indices);
  glEnableClientState(GL_COLOR_ARRAY);
}

// Divides by the full texture size but flips within the picture's height, so the unused rows never
// show. With a 480 x 320 picture in a 512 x 512 texture, point (480, 320) gives (0.9375, 0.625),
// or (0.9375, 0) when flipped.
void CCGridBase::texCoordAt(float px, float py, GLfloat* out) const {
  float width = static_cast<float>(m_pTexture->getPixelsWide());
  float height = static_cast<float>(m_pTexture->getPixelsHigh());
  float imageHeight = m_pTexture->getContentSizeInPixels().height;
  out[0] = px / width;
  out[1] = (m_bIsTextureFlipped ? imageHeight - py : py) / height;
}

// ---- CCGrid3D ----

CCGrid3D* CCGrid3D::gridWithSize(const ccGridSize& gridSize) {
  auto* grid = new CCGrid3D();
  return madeGrid(grid, grid->initWithSize(gridSize));
}

CCGrid3D* CCGrid3D::gridWithSize(const ccGridSize& gridSize, CCTexture2D* texture, bool flipped) {
  auto* grid = new CCGrid3D();
  return madeGrid(grid, grid->initWithSize(gridSize, texture, flipped));
}

// A 255 x 255 grid has 256 x 256 = 65536 points and just fits; 256 x 255 has 65792 and is refused.
bool CCGrid3D::fits(const ccGridSize& s) const {
  return s.x > 0 && s.y > 0 && points3D(s) <= kMaxIndexedPoints;
}

ccVertex3F CCGrid3D::vertex(const ccGridSize& pos) const {
  if (!hasPoint(pos)) return ccVertex3F{0, 0, 0};
  // Points are stored column by column: in a 4 x 3 grid, point (2, 1) is vertex 2 * 4 + 1 = 9.
  return m_vertices[pos.x * (m_sGridSize.y + 1) + pos.y];
}

ccVertex3F CCGrid3D::originalVertex(const ccGridSize& pos) const {
  if (!hasPoint(pos)) return ccVertex3F{0, 0, 0};
  return m_originalVertices[pos.x * (m_sGridSize.y + 1) + pos.y];
}

void CCGrid3D::setVertex(const ccGridSize& pos, const ccVertex3F& vertex) {
  if (!hasPoint(pos)) return;
  m_vertices[pos.x * (m_sGridSize.y + 1) + pos.y] = vertex;
}

void CCGrid3D::blit() { drawMesh(m_vertices.data(), m_texCoordinates.data(), m_indices.data()); }

// Uses up one count given to setReuseGrid(): the moved vertices become the originals, so a
// following effect starts from the present shape.
void CCGrid3D::reuse() {
  if (m_nReuseGrid <= 0) return;
  m_originalVertices = m_vertices;
  --m_nReuseGrid;
}

// Rebuilds the flat mesh from scratch, which discards any moved vertices.
void CCGrid3D::calculateVertexPoints() {
  const int gx = m_sGridSize.x;
  const int gy = m_sGridSize.y;
  const std::size_t count = static_cast<std::size_t>(points3D(m_sGridSize));
  m_vertices.assign(count, ccVertex3F{0, 0, 0});
  m_texCoordinates.assign(count * 2, 0);
  m_indices.assign(static_cast<std::size_t>(6) * gx * gy, 0);

  for (int i = 0; i < gx; ++i) {
    for (int j = 0; j < gy; ++j) {
      // In a 4 x 3 grid, cell (1, 2) has a = 6, b = 10, c = 11 and d = 7, giving triangles 6, 10,
      // 7 and 10, 11, 7. Its indices start at 6 * (2 * 4 + 1) = 54: cells are ordered row by row,
      // though vertices run column by column.
      const int a = i * (gy + 1) + j;
      const int b = (i + 1) * (gy + 1) + j;
      const int c = (i + 1) * (gy + 1) + j + 1;
      const int d = i * (gy + 1) + j + 1;
      GLushort* cell = &m_indices[static_cast<std::size_t>(6) * (j * gx + i)];
      const GLushort order[6] = {static_cast<GLushort>(a), static_cast<GLushort>(b),
                                 static_cast<GLushort>(d), static_cast<GLushort>(b),
                                 static_cast<GLushort>(c), static_cast<GLushort>(d)};
      std::copy(order, order + 6, cell);

      const float x1 = i * m_obStep.x;
      const float x2 = x1 + m_obStep.x;
      const float y1 = j * m_obStep.y;
      const float y2 = y1 + m_obStep.y;
      const int corners[4] = {a, b, c, d};
      const ccVertex3F positions[4] = {{x1, y1, 0}, {x2, y1, 0}, {x2, y2, 0}, {x1, y2, 0}};
      // Neighbouring cells share corners, so inner points are written several times for the same
      // grid position. Texture coordinates come from the unmoved positions and stay fixed, which
      // is why moving a vertex later stretches the picture.
      for (int k = 0; k < 4; ++k) {
        m_vertices[corners[k]] = positions[k];
        texCoordAt(positions[k].x, positions[k].y, &m_texCoordinates[2 * corners[k]]);
      }
    }
  }
  m_originalVertices = m_vertices;
}

// ---- CCTiledGrid3D ----

CCTiledGrid3D* CCTiledGrid3D::gridWithSize(const ccGridSize& gridSize) {
  auto* grid = new CCTiledGrid3D();
  return madeGrid(grid, grid->initWithSize(gridSize));
}

CCTiledGrid3D* CCTiledGrid3D::gridWithSize(const ccGridSize& gridSize, CCTexture2D* texture,
                                           bool flipped) {
  auto* grid = new CCTiledGrid3D();
  return madeGrid(grid, grid->initWithSize(gridSize, texture, flipped));
}

// Tiles share no corners, so each needs four points of its own: 128 x 128 tiles make exactly
// 65536.
bool CCTiledGrid3D::fits(const ccGridSize& s) const {
  return s.x > 0 && s.y > 0 &&
         4 * static_cast<long long>(s.x) * static_cast<long long>(s.y) <= kMaxIndexedPoints;
}

ccQuad3 CCTiledGrid3D::tile(const ccGridSize& pos) const {
  if (!hasCell(pos)) return ccQuad3{};
  // In a 4 x 3 grid, tile (2, 1) is quad 2 * 3 + 1 = 7; the factor is the cell count of a column,
  // not its point count.
  return m_vertices[pos.x * m_sGridSize.y + pos.y];
}

ccQuad3 CCTiledGrid3D::originalTile(const ccGridSize& pos) const {
  if (!hasCell(pos)) return ccQuad3{};
  return m_originalVertices[pos.x * m_sGridSize.y + pos.y];
}

void CCTiledGrid3D::setTile(const ccGridSize& pos, const ccQuad3& coords) {
  if (!hasCell(pos)) return;
  m_vertices[pos.x * m_sGridSize.y + pos.y] = coords;
}

// Each quad is read as four consecutive vertices, so ccQuad3 must hold nothing but its corners.
void CCTiledGrid3D::blit() {
  drawMesh(m_vertices.data(), m_texCoordinates.data(), m_indices.data());
}

void CCTiledGrid3D::reuse() {
  if (m_nReuseGrid <= 0) return;
  m_originalVertices = m_vertices;
  --m_nReuseGrid;
}

void CCTiledGrid3D::calculateVertexPoints() {
  const int gx = m_sGridSize.x;
  const int gy = m_sGridSize.y;
  const std::size_t tiles = static_cast<std::size_t>(gx) * gy;
  m_vertices.assign(tiles, ccQuad3{});
  m_texCoordinates.assign(tiles * 8, 0);
  m_indices.assign(tiles * 6, 0);

  for (int i = 0; i < gx; ++i) {
    for (int j = 0; j < gy; ++j) {
      const std::size_t k = static_cast<std::size_t>(i) * gy + j;
      const float x1 = i * m_obStep.x;
      const float x2 = x1 + m_obStep.x;
      const float y1 = j * m_obStep.y;
      const float y2 = y1 + m_obStep.y;
      m_vertices[k] = ccQuad3{{x1, y1, 0}, {x2, y1, 0}, {x1, y2, 0}, {x2, y2, 0}};
      // Steps through the quad's corners as an array, which relies on them lying in memory in the
      // order bl, br, tl, tr.
      const ccVertex3F* corners = &m_vertices[k].bl;
      for (int c = 0; c < 4; ++c) texCoordAt(corners[c].x, corners[c].y, &m_texCoordinates[8 * k + 2 * c]);
    }
  }
  for (std::size_t k = 0; k < tiles; ++k) {
    // fits() allows at most 16384 tiles, so the largest base is 65532 and base + 3 still fits in
    // 16 bits. Tile 2 has base 8 and triangles 8, 9, 10 and 9, 10, 11.
    const GLushort base = static_cast<GLushort>(4 * k);
    const GLushort order[6] = {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                               static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                               static_cast<GLushort>(base + 3)};
    std::copy(order, order + 6, &m_indices[6 * k]);
  }
  m_originalVertices = m_vertices;
}

}  // namespace crane2d

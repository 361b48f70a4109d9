/*
 * Turns the particles of the base class into vertices, as textured quads or as point sprites, and
 * draws them with fixed-function OpenGL ES. During update() each particle is written into the slot
 * given by m_uParticleIdx, postStep() uploads the live slots, and draw() uploads the whole array
 * and draws the first m_uParticleIdx entries. Both classes size their arrays in
 * initWithTotalParticles(), after the base version has set the capacity. Each method that binds
 * the vertex buffer or changes the blend puts the default back before it ends.
 */
#include "crane2d/particle_nodes/CCParticleSystemQuad.h"

#include <cmath>
#include <cstddef>
#include <new>

#include "crane2d/CCDirector.h"
#include "crane2d/ccMacros.h"
#include "crane2d/cocoa/CCAutoreleased.h"
#include "crane2d/textures/CCTexture2D.h"

namespace crane2d {

namespace {

// Creates the concrete type, so the virtual initWithTotalParticles() reached from initWithFile()
// allocates that type's vertices.
template <class System>
System* fromFile(const char* plistFile) {
  return autoreleasedIfInit(new System(), [plistFile](System* system) { return system->initWithFile(plistFile); });
}

ccColor4B colorBytes(const ccColor4F& c) {
  return {particleColorByte(c.r), particleColorByte(c.g), particleColorByte(c.b), particleColorByte(c.a)};
}

// Draws between a set blend and the engine's default one.
template <class Draw>
void withBlend(const ccBlendFunc& blend, Draw draw) {
  // Assumes the default blend is in force on entry, so it is neither set nor restored when the
  // wanted blend equals it.
  const bool custom = blend.src != CC_BLEND_SRC || blend.dst != CC_BLEND_DST;
  if (custom) glBlendFunc(blend.src, blend.dst);
  draw();
  if (custom) glBlendFunc(CC_BLEND_SRC, CC_BLEND_DST);
}

GLuint makeBuffer(const void* data, size_t bytes) {
  GLuint name = 0;
  glGenBuffers(1, &name);
  glBindBuffer(GL_ARRAY_BUFFER, name);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
  // Unbound again, because while a buffer is bound the gl*Pointer calls take their pointers as
  // offsets into it.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return name;
}

// Leaves the buffer bound, which draw() needs for its offsets; the caller unbinds it. A whole
// upload replaces the buffer's storage, while a partial one overwrites its start and must fit into
// what is there.
void upload(GLuint name, const void* data, size_t bytes, bool whole) {
  glBindBuffer(GL_ARRAY_BUFFER, name);
  if (whole) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
  }
}

}  // namespace

// Quads

CCParticleSystemQuad::~CCParticleSystemQuad() {
  delete[] m_pQuads;
  delete[] m_pIndices;
  // Name 0 means that no buffer was made.
  if (m_uQuadsID) glDeleteBuffers(1, &m_uQuadsID);
}

CCParticleSystemQuad* CCParticleSystemQuad::particleWithFile(const char* plistFile) {
  return fromFile<CCParticleSystemQuad>(plistFile);
}

bool CCParticleSystemQuad::initWithTotalParticles(unsigned int n) {
  // The limit is checked before anything is allocated. Indices are 16 bits wide and a quad uses
  // four, so they can address at most 16384 quads, the last index being 65535.
  if (n > CC_PARTICLE_QUAD_LIMIT || !CCParticleSystem::initWithTotalParticles(n)) return false;
  delete[] m_pQuads;
  delete[] m_pIndices;
  m_pQuads = new ccV2F_C4B_T2F_Quad[n]();
  m_pIndices = new GLushort[n * 6];
  if (m_pTexture) {
    initTexCoordsWithRect(CCRect(0, 0, static_cast<float>(m_pTexture->getPixelsWide()),
                                 static_cast<float>(m_pTexture->getPixelsHigh())));
  } else {
    initTexCoordsWithRect(CCRect(0, 0, 1, 1));
  }
  // Both init helpers loop up to m_uCapacity and write into the arrays, so they can run only after
  // the base call and the two allocations.
  initIndices();
  glEnableClientState(GL_VERTEX_ARRAY);
  if (m_uQuadsID) glDeleteBuffers(1, &m_uQuadsID);
  m_uQuadsID = makeBuffer(m_pQuads, sizeof(ccV2F_C4B_T2F_Quad) * n);
  return true;
}

// Takes a rectangle in points, scales it to pixels and divides by the texture's pixel size. At
// scale 2 on a texture 64 pixels wide, x 16 and width 16 give left 0.5 and right 1. Without a
// texture the rectangle's own size is the divisor.
void CCParticleSystemQuad::initTexCoordsWithRect(const CCRect& rect) {
  const float f = CC_CONTENT_SCALE_FACTOR();
  const float x = rect.origin.x * f, y = rect.origin.y * f;
  const float w = rect.size.width * f, h = rect.size.height * f;
  float wide = rect.size.width, high = rect.size.height;
  if (m_pTexture) {
    wide = static_cast<float>(m_pTexture->getPixelsWide());
    high = static_cast<float>(m_pTexture->getPixelsHigh());
  }
  const float left = x / wide, right = left + w / wide;
  const float upper = y / high, lower = upper + h / high;
  // All slots get the same coordinates up front, so updateQuadWithParticle() never has to write
  // them.
  for (unsigned int i = 0; i < m_uCapacity; ++i) {
    m_pQuads[i].bl.texCoords = {left, lower};
    m_pQuads[i].br.texCoords = {right, lower};
    m_pQuads[i].tl.texCoords = {left, upper};
    m_pQuads[i].tr.texCoords = {right, upper};
  }
}

// Two triangles per quad that share an edge: quad 2 starts at vertex 8 and gets 8, 9, 10 and 11,
// 10, 9. The indices depend only on the slot, so they are written once.
void CCParticleSystemQuad::initIndices() {
  for (unsigned int i = 0; i < m_uCapacity; ++i) {
    const GLushort base = static_cast<GLushort>(i * 4);
    GLushort* out = m_pIndices + i * 6;
    out[0] = base;
    out[1] = base + 1;
    out[2] = base + 2;
    out[3] = base + 3;
    out[4] = base + 2;
    out[5] = base + 1;
  }
}

void CCParticleSystemQuad::setTextureWithRect(CCTexture2D* texture, const CCRect& rect) {
  if (!(m_pTexture && texture && texture->getName() == m_pTexture->getName())) {
    // Called with its class name on purpose: the virtual setTexture() below leads back here and
    // would recurse without end.
    CCParticleSystem::setTexture(texture);
  }
  initTexCoordsWithRect(rect);
}

void CCParticleSystemQuad::setTexture(CCTexture2D* texture) {
  // Without a texture a 1 by 1 size keeps the division in initTexCoordsWithRect() away from zero.
  const CCSize size = texture ? texture->getContentSize() : CCSize(1, 1);
  setTextureWithRect(texture, CCRect(0, 0, size.width, size.height));
}

void CCParticleSystemQuad::updateQuadWithParticle(sCCParticle* p, const CCPoint& at) {
  ccV2F_C4B_T2F_Quad& quad = m_pQuads[m_uParticleIdx];
  const ccColor4B color = colorBytes(p->color);
  quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = color;
  const float h = p->size / 2;
  // An unrotated quad needs no sine or cosine, so its corners are set directly.
  if (p->rotation == 0) {
    quad.bl.vertices = {at.x - h, at.y - h};
    quad.br.vertices = {at.x + h, at.y - h};
    quad.tl.vertices = {at.x - h, at.y + h};
    quad.tr.vertices = {at.x + h, at.y + h};
    return;
  }
  // The minus sign makes positive degrees turn clockwise with y pointing up: at 90 degrees the
  // corner (1, 1) lands on (1, -1).
  const float theta = -CC_DEGREES_TO_RADIANS(p->rotation);
  const float c = std::cos(theta), s = std::sin(theta);
  auto corner = [&](float ox, float oy) { return ccVertex2F{ox * c - oy * s + at.x, ox * s + oy * c + at.y}; };
  quad.bl.vertices = corner(-h, -h);
  quad.br.vertices = corner(h, -h);
  quad.tl.vertices = corner(-h, h);
  quad.tr.vertices = corner(h, h);
}

void CCParticleSystemQuad::postStep() {
  // Only the live quads are sent, into storage that makeBuffer() sized for the full capacity.
  upload(m_uQuadsID, m_pQuads, sizeof(ccV2F_C4B_T2F_Quad) * m_uParticleCount, false);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CCParticleSystemQuad::draw() {
  CCNode::draw();
  if (!m_pTexture || !m_pQuads) return;
  glBindTexture(GL_TEXTURE_2D, m_pTexture->getName());
  upload(m_uQuadsID, m_pQuads, sizeof(ccV2F_C4B_T2F_Quad) * m_uCapacity, true);
  const GLsizei stride = sizeof(ccV2F_C4B_T2F);
  // With the buffer bound, these pointers are byte offsets into it; the stride steps from one
  // vertex to the next, four to a quad.
  glVertexPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(ccV2F_C4B_T2F, vertices)));
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<const void*>(offsetof(ccV2F_C4B_T2F, colors)));
  glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(ccV2F_C4B_T2F, texCoords)));
  withBlend(m_tBlendFunc, [&] {
    // Six indices per live particle, read from client memory, so no element array buffer may be
    // bound at this point.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_uParticleIdx * 6), GL_UNSIGNED_SHORT, m_pIndices);
  });
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Points

CCParticleSystemPoint::~CCParticleSystemPoint() {
  delete[] m_pVertices;
  if (m_uVerticesID) glDeleteBuffers(1, &m_uVerticesID);
}

CCParticleSystemPoint* CCParticleSystemPoint::particleWithFile(const char* plistFile) {
  return fromFile<CCParticleSystemPoint>(plistFile);
}

// Needs no index array, since each particle is a single vertex.
bool CCParticleSystemPoint::initWithTotalParticles(unsigned int n) {
  if (!CCParticleSystem::initWithTotalParticles(n)) return false;
  delete[] m_pVertices;
  m_pVertices = new (std::nothrow) ccPointSprite[n]();
  if (!m_pVertices) return false;
  if (m_uVerticesID) glDeleteBuffers(1, &m_uVerticesID);
  m_uVerticesID = makeBuffer(m_pVertices, sizeof(ccPointSprite) * n);
  return true;
}

// A point sprite has only position, size and colour, so the particle's rotation has no effect
// here.
void CCParticleSystemPoint::updateQuadWithParticle(sCCParticle* p, const CCPoint& at) {
  ccPointSprite& point = m_pVertices[m_uParticleIdx];
  point.pos = {at.x, at.y};
  point.size = p->size;
  point.color = colorBytes(p->color);
}

void CCParticleSystemPoint::postStep() {
  upload(m_uVerticesID, m_pVertices, sizeof(ccPointSprite) * m_uParticleCount, false);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CCParticleSystemPoint::draw() {
  CCNode::draw();
  // Returns before any GL state is changed, so there is nothing to restore.
  if (m_uParticleIdx == 0 || !m_pTexture || !m_pVertices) return;
  // Texture coordinates are generated across each sprite through GL_COORD_REPLACE_OES, so the
  // coordinate array is switched off for this draw.
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glBindTexture(GL_TEXTURE_2D, m_pTexture->getName());
  glEnable(GL_POINT_SPRITE_OES);
  glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, GL_TRUE);
  upload(m_uVerticesID, m_pVertices, sizeof(ccPointSprite) * m_uCapacity, true);
  const GLsizei stride = sizeof(ccPointSprite);
  glVertexPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(ccPointSprite, pos)));
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<const void*>(offsetof(ccPointSprite, color)));
  // Lets each point take its own size from the buffer in place of one size for the whole draw.
  glEnableClientState(GL_POINT_SIZE_ARRAY_OES);
  glPointSizePointerOES(GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(ccPointSprite, size)));
  withBlend(m_tBlendFunc, [&] { glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(m_uParticleIdx)); });
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // Undoes the point sprite state and turns the texture coordinate array back on, which the quad
  // draw() relies on without enabling it itself.
  glDisableClientState(GL_POINT_SIZE_ARRAY_OES);
  glDisable(GL_POINT_SPRITE_OES);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

}  // namespace crane2d

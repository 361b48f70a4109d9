/*
 * Keeps an array of textured quads in memory and draws runs of them from GL buffers. Edits touch
 * only the array; each draw uploads the quads it needs, while the index buffer is rebuilt only
 * when the capacity is set. Initialisation must come before edits or draws, with the GL context
 * current. Drawing sets the vertex, colour and texture-coordinate pointers but does not enable
 * those client arrays, so the caller must have done so.
 */
#include "crane2d/textures/CCTextureAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "crane2d/textures/CCTextureCache.h"

namespace crane2d {
namespace {

// A quad is two triangles that share two of its four vertices, hence six indices.
constexpr size_t kIndicesPerQuad = 6;
constexpr GLsizei kVertexStride = sizeof(ccV3F_C4B_T2F);

}  // namespace

CCTextureAtlas::CCTextureAtlas()
    : m_pIndices(nullptr), m_pBuffersVBO{0, 0}, m_bDirty(false), m_uTotalQuads(0), m_uCapacity(0),
      m_pTexture(nullptr), m_pQuads(nullptr) {}

// Both arrays are released with std::free, so an array handed to setQuads must come from malloc,
// calloc or realloc.
CCTextureAtlas::~CCTextureAtlas() {
  std::free(m_pQuads);
  std::free(m_pIndices);
  deleteBuffers();
  if (m_pTexture != nullptr) m_pTexture->release();
}

CCTextureAtlas* CCTextureAtlas::textureAtlasWithFile(const char* file, unsigned int capacity) {
  CCTextureAtlas* atlas = new CCTextureAtlas();
  if (!atlas->initWithFile(file, capacity)) {
    // The object has not been autoreleased yet, so it can be deleted directly.
    delete atlas;
    return nullptr;
  }
  atlas->autorelease();
  return atlas;
}

CCTextureAtlas* CCTextureAtlas::textureAtlasWithTexture(CCTexture2D* texture, unsigned int capacity) {
  CCTextureAtlas* atlas = new CCTextureAtlas();
  if (!atlas->initWithTexture(texture, capacity)) {
    delete atlas;
    return nullptr;
  }
  atlas->autorelease();
  return atlas;
}

// A file that yields no texture fails here, although initWithTexture itself accepts null.
bool CCTextureAtlas::initWithFile(const char* file, unsigned int capacity) {
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
  return texture != nullptr && initWithTexture(texture, capacity);
}

bool CCTextureAtlas::initWithTexture(CCTexture2D* texture, unsigned int capacity) {
  m_uCapacity = capacity;
  m_uTotalQuads = 0;
  m_pTexture = texture;
  if (m_pTexture != nullptr) m_pTexture->retain();

  m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(std::calloc(capacity, sizeof(ccV3F_C4B_T2F_Quad)));
  m_pIndices = static_cast<GLushort*>(std::calloc(capacity, kIndicesPerQuad * sizeof(GLushort)));
  // calloc may return null for a zero capacity, so null counts as a failure only when memory was
  // really asked for. The fields are then cleared so that the destructor does not free or release
  // them again.
  if (capacity > 0 && (m_pQuads == nullptr || m_pIndices == nullptr)) {
    std::free(m_pQuads);
    std::free(m_pIndices);
    m_pQuads = nullptr;
    m_pIndices = nullptr;
    if (m_pTexture != nullptr) m_pTexture->release();
    m_pTexture = nullptr;
    m_uCapacity = 0;
    return false;
  }
  createBuffers();
  m_bDirty = true;
  // Needs both the arrays and the buffer names to exist.
  initIndices();
  return true;
}

void CCTextureAtlas::setTexture(CCTexture2D* texture) {
  // Retaining the new texture before releasing the old one keeps it alive when both are the same
  // object.
  if (texture != nullptr) texture->retain();
  if (m_pTexture != nullptr) m_pTexture->release();
  m_pTexture = texture;
}

void CCTextureAtlas::createBuffers() { glGenBuffers(2, m_pBuffersVBO); }

void CCTextureAtlas::deleteBuffers() {
  if (m_pBuffersVBO[0] != 0 || m_pBuffersVBO[1] != 0) glDeleteBuffers(2, m_pBuffersVBO);
  m_pBuffersVBO[0] = m_pBuffersVBO[1] = 0;
}

// 16-bit indices repeat every kMaxQuads quads: quad i uses the indices of
// quad i % kMaxQuads, relative to the start of its block of kMaxQuads quads.
void CCTextureAtlas::initIndices() {
  for (unsigned int i = 0; i < m_uCapacity; ++i) {
    GLushort* six = m_pIndices + i * kIndicesPerQuad;
    // Quad 1 starts at vertex 4 and gets 4, 5, 6 and 7, 6, 5. Quad 16384 would start at 65536,
    // which wraps to 0 in 16 bits, and drawNumberOfQuads counts on this.
    const GLushort first = static_cast<GLushort>(i * 4);
    six[0] = first;
    six[1] = static_cast<GLushort>(first + 1);
    six[2] = static_cast<GLushort>(first + 2);
    six[3] = static_cast<GLushort>(first + 3);
    six[4] = static_cast<GLushort>(first + 2);
    six[5] = static_cast<GLushort>(first + 1);
  }
  glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(ccV3F_C4B_T2F_Quad) * m_uCapacity), m_pQuads,
               GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(GLushort) * kIndicesPerQuad * m_uCapacity),
               m_pIndices, GL_STATIC_DRAW);
  // Unbinding matters because, while a buffer is bound, GL reads array pointers as offsets into
  // it.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

bool CCTextureAtlas::updateQuad(ccV3F_C4B_T2F_Quad* quad, unsigned int index) {
  if (quad == nullptr || index >= m_uCapacity) return false;
  // Writing slot 5 with a total of 2 raises the total to 6, so slots 2 to 4 are drawn with
  // whatever they hold.
  m_uTotalQuads = std::max(index + 1, m_uTotalQuads);
  m_pQuads[index] = *quad;
  m_bDirty = true;
  return true;
}

bool CCTextureAtlas::insertQuad(ccV3F_C4B_T2F_Quad* quad, unsigned int index) {
  if (quad == nullptr || m_uTotalQuads >= m_uCapacity || index > m_uTotalQuads) return false;
  // With 3 quads and index 1, quads 1 and 2 move to slots 2 and 3. The total must still be the old
  // one here, and memmove is needed because the ranges overlap.
  std::memmove(&m_pQuads[index + 1], &m_pQuads[index], sizeof(ccV3F_C4B_T2F_Quad) * (m_uTotalQuads - index));
  ++m_uTotalQuads;
  m_pQuads[index] = *quad;
  m_bDirty = true;
  return true;
}

bool CCTextureAtlas::insertQuadFromIndex(unsigned int oldIndex, unsigned int newIndex) {
  if (oldIndex >= m_uTotalQuads || newIndex >= m_uTotalQuads) return false;
  if (oldIndex == newIndex) return true;
  // Moving quad 4 to 1 shifts quads 1 to 3 up into 2 to 4; moving 1 to 4 shifts 2 to 4 down into 1
  // to 3.
  const unsigned int howMany = oldIndex > newIndex ? oldIndex - newIndex : newIndex - oldIndex;
  const unsigned int destination = oldIndex > newIndex ? newIndex + 1 : oldIndex;
  const unsigned int source = oldIndex > newIndex ? newIndex : oldIndex + 1;
  // Copied first, because the shift overwrites the old slot.
  const ccV3F_C4B_T2F_Quad moved = m_pQuads[oldIndex];
  std::memmove(&m_pQuads[destination], &m_pQuads[source], sizeof(ccV3F_C4B_T2F_Quad) * howMany);
  m_pQuads[newIndex] = moved;
  m_bDirty = true;
  return true;
}

bool CCTextureAtlas::removeQuadAtIndex(unsigned int index) {
  if (index >= m_uTotalQuads) return false;
  // Removing index 1 of 5 leaves 3 quads to close the gap; removing the last one moves nothing.
  const unsigned int remaining = m_uTotalQuads - 1 - index;
  if (remaining > 0)
    std::memmove(&m_pQuads[index], &m_pQuads[index + 1], sizeof(ccV3F_C4B_T2F_Quad) * remaining);
  --m_uTotalQuads;
  m_bDirty = true;
  return true;
}

bool CCTextureAtlas::resizeCapacity(unsigned int newCapacity) {
  if (newCapacity == m_uCapacity) return true;

  void* quads = nullptr;
  void* indices = nullptr;
  if (newCapacity > 0) {
    quads = std::realloc(m_pQuads, sizeof(ccV3F_C4B_T2F_Quad) * newCapacity);
    // A successful realloc has already given up the old block, so each pointer is stored at once,
    // even if the other allocation fails.
    if (quads != nullptr) m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(quads);
    indices = std::realloc(m_pIndices, sizeof(GLushort) * kIndicesPerQuad * newCapacity);
    if (indices != nullptr) m_pIndices = static_cast<GLushort*>(indices);
    if (quads == nullptr || indices == nullptr) {
      std::free(m_pQuads);
      std::free(m_pIndices);
      m_pQuads = nullptr;
      m_pIndices = nullptr;
      // With the capacity at 0, later edits and draws are refused before they reach the null
      // arrays.
      m_uTotalQuads = 0;
      m_uCapacity = 0;
      return false;
    }
    // realloc leaves the added part undefined, so new slots are zeroed, as calloc does at
    // initialisation.
    if (newCapacity > m_uCapacity)
      std::memset(&m_pQuads[m_uCapacity], 0, sizeof(ccV3F_C4B_T2F_Quad) * (newCapacity - m_uCapacity));
  } else {
    std::free(m_pQuads);
    std::free(m_pIndices);
    m_pQuads = nullptr;
    m_pIndices = nullptr;
  }
  // Shrinking to 6 with 10 quads keeps quads 0 to 5.
  m_uTotalQuads = std::min(m_uTotalQuads, newCapacity);
  m_uCapacity = newCapacity;

  // The GL buffers are replaced along with the arrays, and initIndices then fills them at the new
  // capacity.
  deleteBuffers();
  createBuffers();
  m_bDirty = true;
  initIndices();
  return true;
}

void CCTextureAtlas::drawQuads() { drawNumberOfQuads(m_uTotalQuads, 0); }

void CCTextureAtlas::drawNumberOfQuads(unsigned int n) { drawNumberOfQuads(n, 0); }

// The vertex buffer must be bound first, since these pointers are byte offsets into it.
void CCTextureAtlas::setVertexPointers(size_t firstQuad) {
  const size_t base = firstQuad * sizeof(ccV3F_C4B_T2F_Quad);
  glVertexPointer(3, GL_FLOAT, kVertexStride,
                  reinterpret_cast<const GLvoid*>(base + offsetof(ccV3F_C4B_T2F, vertices)));
  glColorPointer(4, GL_UNSIGNED_BYTE, kVertexStride,
                 reinterpret_cast<const GLvoid*>(base + offsetof(ccV3F_C4B_T2F, colors)));
  glTexCoordPointer(2, GL_FLOAT, kVertexStride,
                    reinterpret_cast<const GLvoid*>(base + offsetof(ccV3F_C4B_T2F, texCoords)));
}

void CCTextureAtlas::drawNumberOfQuads(unsigned int n, unsigned int start) {
  // Subtracting instead of adding start and n keeps the test right where the sum would overflow.
  // The bound is the capacity, so quads past the total may be drawn on request.
  if (n == 0 || start > m_uCapacity || n > m_uCapacity - start) return;
  glBindTexture(GL_TEXTURE_2D, m_pTexture != nullptr ? m_pTexture->getName() : 0);

  // Quads may have been written through getQuads, so upload on every draw,
  // but only up to the last quad this draw reads: the rest of the capacity
  // is not needed.
  glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(ccV3F_C4B_T2F_Quad) * (uint64_t(start) + n)), m_pQuads,
               GL_DYNAMIC_DRAW);
  m_bDirty = false;

  // The index buffer was filled when the capacity was set and never changes.
  // One call per block of kMaxQuads quads, the vertex pointers moved to the
  // block's start, so quads past the 16-bit index range are drawn too.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
  uint64_t first = start;
  const uint64_t end = uint64_t(start) + n;
  // Drawing 1000 quads from 16000 takes two calls: 384 quads with the pointers at quad 0, then 616
  // with them at quad 16384, where the indices begin again at 0.
  while (first < end) {
    const uint64_t blockStart = first / kMaxQuads * kMaxQuads;
    const uint64_t count = std::min(end, blockStart + kMaxQuads) - first;
    setVertexPointers(static_cast<size_t>(blockStart));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * kIndicesPerQuad), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const GLvoid*>(static_cast<size_t>(first * kIndicesPerQuad * sizeof(GLushort))));
    first += count;
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

}  // namespace crane2d

#ifndef CRANE2D_PARTICLE_NODES_CCPARTICLESYSTEMQUAD_H
#define CRANE2D_PARTICLE_NODES_CCPARTICLESYSTEMQUAD_H

#include "crane2d/particle_nodes/CCParticleSystem.h"
#include "hostkit/foundation/IntegerRange.h"

namespace crane2d {

// 16-bit indices reach 16,384 quads.
constexpr unsigned int CC_PARTICLE_QUAD_LIMIT = 16384;

// Draws each particle as a coloured, rotated, textured quad from one GL buffer.
class CCParticleSystemQuad : public CCParticleSystem {
 public:
  ~CCParticleSystemQuad() override;
  static CCParticleSystemQuad* particleWithFile(const char* plistFile);

  // Refuses more than CC_PARTICLE_QUAD_LIMIT particles.
  bool initWithTotalParticles(unsigned int numberOfParticles) override;
  // Rect in points.
  void initTexCoordsWithRect(const CCRect& rect);
  void initIndices();
  void setTextureWithRect(CCTexture2D* texture, const CCRect& rect);
  void setTexture(CCTexture2D* texture) override;
  void updateQuadWithParticle(sCCParticle* particle, const CCPoint& newPosition) override;
  void postStep() override;
  // Draws nothing without a texture.
  void draw() override;

  ccV2F_C4B_T2F_Quad* getQuads() { return m_pQuads; }
  GLushort* getIndices() { return m_pIndices; }

 protected:
  ccV2F_C4B_T2F_Quad* m_pQuads = nullptr;
  GLushort* m_pIndices = nullptr;
  GLuint m_uQuadsID = 0;
};

// Draws each particle as a point sprite of its size; spin has no effect.
class CCParticleSystemPoint : public CCParticleSystem {
 public:
  ~CCParticleSystemPoint() override;
  static CCParticleSystemPoint* particleWithFile(const char* plistFile);

  bool initWithTotalParticles(unsigned int numberOfParticles) override;
  void updateQuadWithParticle(sCCParticle* particle, const CCPoint& newPosition) override;
  void postStep() override;
  // Draws nothing without a texture or live particles.
  void draw() override;

  ccPointSprite* getVertices() { return m_pVertices; }

 protected:
  ccPointSprite* m_pVertices = nullptr;
  GLuint m_uVerticesID = 0;
};

// Colour component 0..1 to the low byte of its truncated x 255.
inline GLubyte particleColorByte(float c) {
  return static_cast<GLubyte>(hostkit::clampedFromDouble<int>(c * 255) & 0xFF);
}

}  // namespace crane2d

#endif

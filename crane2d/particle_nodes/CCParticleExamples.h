/*
 * Stamps out one class per effect from a single macro, each a quad emitter with its own static
 * node() and its own override of initWithTotalParticles(), the virtual call in which the base
 * classes set up their storage.
 */
#ifndef CRANE2D_PARTICLE_NODES_CCPARTICLEEXAMPLES_H
#define CRANE2D_PARTICLE_NODES_CCPARTICLEEXAMPLES_H

#include "crane2d/particle_nodes/CCParticleSystemQuad.h"

namespace crane2d {

// Preset quad emitters configured in code; none loads a texture.
#define CC_PARTICLE_PRESET(name)                                  \
  class name : public CCParticleSystemQuad {                      \
   public:                                                        \
    static name* node();                                          \
    bool initWithTotalParticles(unsigned int count) override;     \
  };

// Each line expands to a whole class declaration, so a new preset also needs definitions of both
// its methods.
CC_PARTICLE_PRESET(CCParticleFire)
CC_PARTICLE_PRESET(CCParticleFireworks)
CC_PARTICLE_PRESET(CCParticleSun)
CC_PARTICLE_PRESET(CCParticleGalaxy)
CC_PARTICLE_PRESET(CCParticleFlower)
CC_PARTICLE_PRESET(CCParticleMeteor)
CC_PARTICLE_PRESET(CCParticleSpiral)
CC_PARTICLE_PRESET(CCParticleExplosion)
CC_PARTICLE_PRESET(CCParticleSmoke)
CC_PARTICLE_PRESET(CCParticleSnow)
CC_PARTICLE_PRESET(CCParticleRain)

#undef CC_PARTICLE_PRESET

}  // namespace crane2d

#endif

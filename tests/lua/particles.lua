-- Particle system and preset bindings.
local here = debug.getinfo(1, "S").source:sub(2):match("(.*/)")
local particles = here .. "../fixtures/particles/"

assert(kCCPositionTypeFree == 0 and kCCPositionTypeRelative == 1 and kCCPositionTypeGrouped == 2)

local quad = CCParticleSystemQuad:particleWithFile(particles .. "gravity.plist")
assert(tolua.type(quad) == "CCParticleSystemQuad")
assert(quad:getPositionX() == 100 and quad:getTexture() ~= nil)
local blend = quad:getBlendFunc()
assert(blend.src == 770 and blend.dst == 1)
assert(not quad:isFull())
quad:setPositionType(kCCPositionTypeGrouped)
assert(quad:getPositionType() == kCCPositionTypeGrouped)
quad:stopSystem()
quad:resetSystem()
assert(CCParticleSystemPoint:particleWithFile(particles .. "radius.plist") ~= nil)
assert(CCParticleSystem:particleWithFile(particles .. "bad_emitter.plist") == nil)
assert(CCParticleSystemQuad:particleWithFile("no such file.plist") == nil)

-- Presets are engine objects with the node methods of their bases.
local fire = CCParticleFire:node()
assert(fire ~= nil and fire:getTexture() == nil)
fire:setTexture(quad:getTexture())
assert(fire:getTexture() ~= nil)
fire:setTexture(nil)
assert(fire:getTexture() == nil)
fire:setPosition(5, 6)
assert(fire:getPositionX() == 5)
local layer = CCLayer:node()
layer:addChild(fire)
assert(layer:getChildrenCount() == 1)
for _, preset in ipairs({CCParticleFireworks, CCParticleSun, CCParticleGalaxy, CCParticleFlower, CCParticleMeteor,
                         CCParticleSpiral, CCParticleExplosion, CCParticleSmoke, CCParticleSnow, CCParticleRain}) do
  local system = preset:node()
  assert(system ~= nil)
  system:stopSystem()
end

-- Wrong objects are refused, not crashed on.
assert(not pcall(function() fire:setTexture(layer) end))
assert(not pcall(function() CCParticleSystem.stopSystem(layer) end))
return true

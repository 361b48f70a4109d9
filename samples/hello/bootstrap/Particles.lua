-- A small fire at the bottom left of the sample, drawn with the button picture.
local Particles = {}

function Particles.addTo(scene)
  local fire = CCParticleFire:node()
  fire:setTexture(CCSprite:spriteWithFile("menus/button_pressed.png"):getTexture())
  fire:setPosition(60, 40)
  scene:addChild(fire, 1)
  Particles.fire = fire
end

return Particles

-- Particles and effects: a fire drawn with the button picture, and a streak
-- that trails a dot circling on a turning arm above it.
local Particles = {}

function Particles.addTo(scene)
  local fire = CCParticleFire:node()
  fire:setTexture(CCSprite:spriteWithFile("menus/button_pressed.png"):getTexture())
  fire:setPosition(160, 100)
  scene:addChild(fire, 1)
  Particles.fire = fire

  -- A dot on a turning arm; the streak follows its world position.
  local arm = CCNode:node()
  arm:setPosition(160, 300)
  scene:addChild(arm, 3)
  local streak = CCMotionStreak:streakWithFade(0.6, 3, "menus/button.png", 6, 24, ccc4f(255, 230, 120, 255))
  streak:setPosition(0, 60)
  arm:addChild(streak)
  local dot = CCSprite:spriteWithFile("menus/button_pressed.png")
  dot:setScale(0.2)
  streak:addChild(dot)
  arm:runAction(CCRepeatForever:actionWithAction(CCRotateBy:actionWithDuration(2, 360)))
  Particles.streak = streak
end

return Particles

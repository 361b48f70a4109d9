-- Sprites of the sample: a sheet loaded through the frame cache, a batch of
-- arrows that a scheduled function moves, flips and tints, and a character
-- stepping through a cached walking animation.
local Tour = require("bootstrap.Tour")

local Sprites = {}

function Sprites.addTo(scene)
  local winSize = CCDirector:sharedDirector():getWinSize()
  CCSpriteFrameCache:sharedSpriteFrameCache():addSpriteFramesWithFile("sprites/sheet.plist")

  -- The walk: four frames of the sheet, cached by name. The cache owns it: a
  -- later visit replaces it, so the frame function keeps only its delay.
  local stepDelay = 0.2
  local walk = CCAnimation:animation()
  for i = 1, 4 do
    walk:addFrame(CCSpriteFrameCache:sharedSpriteFrameCache():spriteFrameByName("walk" .. i .. ".png"))
  end
  walk:setDelay(stepDelay)
  CCAnimationCache:sharedAnimationCache():addAnimation(walk, "walk")

  local hero = CCSprite:spriteWithSpriteFrameName("walk1.png")
  hero:setScale(3)
  hero:setPosition(winSize.width / 2, winSize.height - 80)
  scene:addChild(hero, 2)

  -- Arrows in one batch node: they run along the bottom, turn at the walls
  -- and change colour as they go.
  local arrow = CCSpriteFrameCache:sharedSpriteFrameCache():spriteFrameByName("arrow.png")
  local batch = CCSpriteBatchNode:batchNodeWithTexture(arrow:getTexture())
  scene:addChild(batch, 2)
  local tints = {ccc3(255, 200, 0), ccc3(0, 220, 255), ccc3(255, 80, 160), ccc3(120, 255, 80)}
  local arrows = {}
  for i = 1, 6 do
    local s = CCSprite:spriteWithSpriteFrame(arrow)
    s:setScale(1.5)
    s:setColor(tints[(i - 1) % #tints + 1])
    batch:addChild(s)
    arrows[i] = {sprite = s, x = 40 + 45 * (i - 1), vx = 60, tint = i}
    s:setPosition(arrows[i].x, 60)
  end

  local elapsed = 0
  Tour.everyFrame(function(dt)
    elapsed = elapsed + dt
    hero:setDisplayFrameWithAnimationName("walk", math.floor(elapsed / stepDelay) % 4)
    for _, a in ipairs(arrows) do
      a.x = a.x + a.vx * dt
      if a.x > winSize.width - 30 or a.x < 30 then
        a.vx = -a.vx
        a.tint = a.tint % #tints + 1
        a.sprite:setColor(tints[a.tint])
      end
      a.sprite:setFlipX(a.vx < 0)
      a.sprite:setPosition(a.x, 60)
    end
  end)
end

return Sprites

-- The sample's sound: a short music loop while the scene is open and an
-- effect on every tap. The sounds are made by
-- tests/fixtures/sound/make_sounds.py.
local engine = SimpleAudioEngine:sharedEngine()
engine:preloadEffect("sounds/tap.wav")

local Sound = {}

-- The effect ids of the taps, newest last (the end-to-end test reads them).
soundTapEffects = {}

function Sound.addTo(scene)
  engine:playBackgroundMusic("sounds/loop.wav", true)
  local listener = CCLayer:node()
  listener:registerScriptTouchHandler(function(phase)
    if phase == CCTOUCHBEGAN then
      soundTapEffects[#soundTapEffects + 1] = engine:playEffect("sounds/tap.wav")
      return true
    end
  end)
  listener:setIsTouchEnabled(true)
  scene:addChild(listener)
end

function Sound.leave()
  engine:stopBackgroundMusic()
end

return Sound

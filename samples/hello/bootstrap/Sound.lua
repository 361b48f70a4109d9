-- The sample's sound: a short music loop from the first frame and an effect
-- on every tap. The sounds are made by tests/fixtures/sound/make_sounds.py.
local engine = SimpleAudioEngine:sharedEngine()
engine:playBackgroundMusic("sounds/loop.wav", true)
engine:preloadEffect("sounds/tap.wav")

-- The effect ids of the taps, newest last (the end-to-end test reads them).
soundTapEffects = {}

-- Taps are heard by a layer of our own, added to the running scene as soon
-- as there is one (the first scene becomes the running one during a frame).
local scheduler = CCScheduler:sharedScheduler()
local entry
entry = scheduler:scheduleScriptFunc(function()
  local scene = CCDirector:sharedDirector():getRunningScene()
  if not scene then return end
  scheduler:unscheduleScriptEntry(entry)
  local listener = CCLayer:node()
  listener:registerScriptTouchHandler(function(phase)
    if phase == CCTOUCHBEGAN then
      soundTapEffects[#soundTapEffects + 1] = engine:playEffect("sounds/tap.wav")
      return true
    end
  end)
  listener:setIsTouchEnabled(true)
  scene:addChild(listener)
end, 0, false)

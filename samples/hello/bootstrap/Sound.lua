-- The sample's sound: a short music loop while the scene is open and an
-- effect on every tap, each named on screen as it plays (or the sound is
-- off, with the toggle of the movie clips' stop, or the machine has no sound
-- device to play it on). The sounds are made by
-- tests/fixtures/sound/make_sounds.py.
local SoundSwitch = require("bootstrap.SoundSwitch")
local engine = SimpleAudioEngine:sharedEngine()
engine:preloadEffect("sounds/tap.wav")

local Sound = {}

-- The effect ids of the taps, newest last (the end-to-end test reads them).
soundTapEffects = {}

local function line(scene, y, size)
  local winSize = CCDirector:sharedDirector():getWinSize()
  local label = CCLabelTTF:labelWithString("", CCSize(winSize.width - 20, 40), CCTextAlignmentCenter, "Arial", size)
  label:setPosition(winSize.width / 2, y)
  scene:addChild(label, 3)
  return label
end

function Sound.addTo(scene)
  engine:playBackgroundMusic("sounds/loop.wav", true)
  local muted = SoundSwitch.off
  local silent = not engine:hasSoundDevice()
  Sound.music = line(scene, 300, 16)
  if muted then
    Sound.music:setString("Sound is off (the toggle in Movie clips and widgets)")
  elseif silent then
    Sound.music:setString("No sound device: the music loop, sounds/loop.wav, would play here")
  else
    Sound.music:setString("Playing: the music loop, sounds/loop.wav, over and over")
  end
  Sound.effect = line(scene, 240, 14)
  local taps = 0
  local listener = CCLayer:node()
  listener:registerScriptTouchHandler(function(phase)
    if phase == CCTOUCHBEGAN then
      soundTapEffects[#soundTapEffects + 1] = engine:playEffect("sounds/tap.wav")
      taps = taps + 1
      local unheard = muted and " (sound off)" or silent and " (no sound device)" or ""
      Sound.effect:setString(string.format("Effect %d: sounds/tap.wav%s", taps, unheard))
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

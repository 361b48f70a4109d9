-- Whether the game's sound is on: the movie clips' stop toggles it, the sound
-- stop says it. Kept here rather than read back from the engine's volumes,
-- which a machine without a sound device reports as 0.
local engine = SimpleAudioEngine:sharedEngine()

local SoundSwitch = {off = false}

function SoundSwitch.set(off)
  SoundSwitch.off = off
  local volume = off and 0 or 1
  engine:setBackgroundMusicVolume(volume)
  engine:setEffectsVolume(volume)
end

return SoundSwitch

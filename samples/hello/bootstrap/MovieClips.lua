-- A movie clip from the sample's anim file (anim/, made by
-- asset/make_anim.py): a magenta star that slides and turns along a motion
-- tween, counting each time the clip reaches its last frame.
require 'bootstrap.VLCallbacks'
local caption = require("bootstrap.Caption")

local MovieClips = {ends = 0}

-- The anim file's tables are read once, the first time the scene opens.
VLMovieClipInfoLib.animFileUrlPreStr = "anim/"
VLTextureInfoLib.textureFileUrlPreStr = "anim/"
VLTextureInfoLib.textureFileExtensionStr = ".plist"
LoadInfoLib:loadInfoLib("anim/symbols.plist", "anim/textures.plist", "anim/rules.json")

function MovieClips.addTo(scene)
  local clip = VLMovieClip:node("spinner")
  clip:setPosition(250, 120)
  clip:setLuaEndCallback(0, function()
    MovieClips.ends = MovieClips.ends + 1
    return 0
  end)
  scene:addChild(clip, 2)
  MovieClips.clip = clip
  caption(scene, "movie clip", 270, 92)
end

return MovieClips

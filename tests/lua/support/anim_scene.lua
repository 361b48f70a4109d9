-- A running scene with the launch fixtures' anim library loaded, for the
-- scripts that build movie clips and widgets. Returns the scene and the
-- prefix of the anim folder.
local anim = "../anim/"  -- asset names resolve from the launch fixtures
local director = CCDirector:sharedDirector()
local scene = CCScene:node()
if director:getRunningScene() then director:replaceScene(scene) else director:runWithScene(scene) end
stepFrames(2)
VLMovieClipInfoLib.animFileUrlPreStr = anim
VLTextureInfoLib.textureFileUrlPreStr = anim
VLTextureInfoLib.textureFileExtensionStr = ".plist"
LoadInfoLib:loadInfoLib(anim .. "symbols.plist", anim .. "textures.plist", anim .. "none.json")
return scene, anim

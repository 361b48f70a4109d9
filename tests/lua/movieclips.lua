-- Movie clip, simple sprite, factory, text node and library bindings.
local anim = "../anim/"  -- asset names resolve from the launch fixtures
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
dofile(here .. "support/script_functions.lua")

local director = CCDirector:sharedDirector()
local scene = CCScene:node()
if director:getRunningScene() then director:replaceScene(scene) else director:runWithScene(scene) end
stepFrames(2)

VLMovieClipInfoLib.animFileUrlPreStr = anim
VLTextureInfoLib.textureFileUrlPreStr = anim
VLTextureInfoLib.textureFileExtensionStr = ".plist"
local scale = director:getContentScaleFactor()
LoadInfoLib:loadInfoLib(anim .. "symbols.plist", anim .. "textures.plist", anim .. "none.json")
assert(director:getContentScaleFactor() == scale, "a missing rules file keeps the scale")

-- The library: shared instance, lookups by name and id, delete refused.
local lib = VLMovieClipInfoLib:instance()
assert(lib == VLMovieClipInfoLib:instance())
assert(lib:isSymbolInfoExist("looper") == false)
local clip = VLMovieClip:node("looper")
assert(tolua.type(clip) == "VLMovieClip")
assert(lib:isSymbolInfoExist("looper") == true)
assert(lib:getOneSymbolInfo("looper") ~= nil and lib:getOneSymbolInfo("no such") == nil)
lib:delete()
assert(lib:isSymbolInfoExist("looper"), "the shared library survives delete")
local own = VLMovieClipInfoLib:new_local(true)
assert(own:getOneSymbolInfo("looper") == nil)
assert(VLMovieClipInfoLib:new():getLibNameStringToInt() == nil)

-- Clips: constructors by name, id and numeric text; playback; callbacks.
scene:addChild(clip)
assert(clip:play() == true and clip:stop() == false)
assert(clip:getFrameLength() == 2 and clip:getCurrentFrameIndex() == 0)
assert(clip:gotoAndStop(1) == false and clip:getCurrentFrameIndex() == 1)
local byName = VLMovieClip:node("counter")
assert(byName:getSymbolLibNameStr() == "counter")
local ended = 0
local counter = VLMovieClip:node("counter")
scene:addChild(counter)
counter:setLuaEndCallback(0, function(c)
  assert(tolua.type(c) == "VLMovieClip", "the clip is pushed")
  ended = ended + 1
  return 0
end)
stepFrames(12)
assert(ended == 1, "end callback ran " .. ended)
counter:setLuaCallbackAtFrame(9, 0, "not a function")
stepFrames(12)
assert(ended == 1, "a function id 0 clears the callback")
assert(counter:getSelfInstanceFrameRate() == 0)
counter:setSelfInstanceFrameRate(30)
assert(counter:getSelfInstanceFrameRate() == 30)

-- A symbol id given as numeric text takes the id form, like the number.
-- A record read twice is one Lua value (a second push once crashed).
local looperInfo = lib:getOneSymbolInfo("looper")
assert(lib:getOneSymbolInfo("looper") == looperInfo and tostring(looperInfo):find("userdata"))
local looperLength = VLMovieClip:node("looper"):getFrameLength()
local looperId
for id = 360001, 360100 do
  if lib:getOneSymbolInfo(id) == looperInfo then looperId = id break end
end
assert(looperId, "looper has an id from 360001")
for _, class in ipairs({VLMovieClip, VLSimpleSprite}) do
  for _, given in ipairs({looperId, tostring(looperId)}) do
    local made = class:node(given)
    assert(made ~= nil and tolua.type(made) == tolua.type(class:node("looper")), "made from " .. given)
    assert(made:getSymbolLibNameStr() == "", "an id keeps no name")
  end
  assert(class:node(tostring(looperId) .. "x") == nil, "text with more than digits is a name")
end
assert(VLMovieClip:node(tostring(looperId)):getFrameLength() == looperLength)

-- A nil name is the empty text; anything else is made from its text.
assert(VLMovieClip:node(nil) == nil)
local made, name = VLSimpleSprite:node({})
assert(made == nil)
assert(VLSimpleSprite:node("nester"):getChildByLongTagStr("inner.dot", 5) ~= nil)
local nester = VLSimpleSprite:node("nester")
local inner, path = nester:getChildMovieClipByLongTagStr("inner")
assert(tolua.type(inner) == "VLMovieClip" and path == "inner")
assert(nester:getChildMovieClipByLongTagStr("inner.dot") == nil)
assert(tolua.type((nester:getChildSpriteByLongTagStr("inner.dot"))) == "CCSprite")
assert(tolua.type((nester:getChildTextByLongTagStr("label"))) == "VLTextNode")
local child, tag = nester:getChildByTagStr("label")
assert(child ~= nil and tag == "label")
local extra = VLBaseNode:node()
assert(nester:addChildByTagStr(extra, 1, "extra") == "extra")
assert(nester:getChildByTagStr("extra") == extra)
nester:removeChildByTagStr("extra", true)
assert(nester:getChildByTagStr("extra") == nil)
nester:resetToFrame(0)

-- The factory.
assert(tolua.type((VLMovieClipFactory:getMovieClipByName("looper"))) == "VLMovieClip")
local none, asked = VLMovieClipFactory:getSimpleSpriteByName("ghost")
assert(none == nil and asked == "ghost")
assert(VLMovieClipFactory:checkExistByName("red.png") and not VLMovieClipFactory:checkExistByName("nope"))
assert(tolua.type(VLMovieClipFactory:getBimapDisplayByName("red.png")) == "CCSprite")

-- The texture index: lookups, container fields copied, delete refused.
local index = VLTextureInfoLib:instance()
local found, frame, list = index:getTextureListNameByFrameName("red.png", "before")
assert(found == true and frame == "red.png" and list == anim .. "sheet.plist")
found, frame, list = index:getTextureListNameByFrameName("absent.png", "before")
assert(found == false and list == "before")
assert(index:haveFrame("green.png"))
local copy = VLTextureInfoLib:new_local()
copy.plistNameVec = index.plistNameVec
copy.frameNameToTextureListNameDict = index.frameNameToTextureListNameDict
index:delete()
assert(index:haveFrame("green.png"), "the shared index survives delete")
local separate = VLTextureInfoLib:new()
separate:acceptOneFileDict(anim .. "textures.plist")
assert(separate:haveFrame("green.png"))
separate:delete()

-- Pixel-format rules.
local rules = VLTexturePixelFormatRule:instance()
assert(rules:getTextureQualitySetting() == "high")
assert(rules:getTexturePixelFormatRuleByTextureName("sheet.png") == true)
rules:setTextureRealPath("a/b.png", "b.png")
assert(type(rules:getIsUseHDResource()) == "boolean")

-- Text nodes.
local text = VLTextNode:node("hello", "Arial", 12)
assert(text:getString() == "hello" and text:getTextAlignment() == 33)
local boxed = VLTextNode:node("x", CCSize(40, 20), 23, "Arial", 12)
assert(boxed:getTextAlignment() == 23)
local input = VLInputTextNode:node("place", "Arial", 12)
assert(input:getStringFromLabel() == "place" and input:getIsInputEnable())
input:setString("typed")
assert(input:getString() == "typed")
local number = VLNumberTextNode:node(5, "none.fnt", 12)
if number then
  number:setTheNum(12.5, false, 1)
  assert(number:getFinalNum() == 12.5)
end

-- Touch events reach the clip getters.
local touch = VLTouchEvent(InitStaticInt:getEventTypeFromStr("TOUCH_EVENT_DOWN"), nil, nil, clip)
assert(touch:getMovieClipTarget() == nil, "no target before dispatch")

LoadInfoLib:clearInfoLib()
return true

-- Scene transitions: a tap on the door at the left edge replaces the scene
-- through the next transition of a cycle. Each scene shows a two-colour
-- picture that waves, and a square that flashes on a shake.
require 'bootstrap.VLCallbacks'
local Tour = require("bootstrap.Tour")

local Transitions = {taps = 0, flashes = 0, names = {}}

local director = CCDirector:sharedDirector()
local winSize = director:getWinSize()
local kDuration = 0.5

-- Where the door sits, in points from the lower left.
Transitions.door = {x = 2, y = 122, size = 36}
Transitions.flash = {x = 120, y = 360, size = 80, dim = ccc3(90, 90, 90)}

local cycle = {
  {"fade", function(scene) return CCTransitionFade:transitionWithDuration(kDuration, scene, ccc3(0, 0, 0)) end},
  {"flip", function(scene) return CCTransitionFlipX:transitionWithDuration(kDuration, scene, kOrientationLeftOver) end},
  {"page turn", function(scene) return CCTransitionPageTurn:transitionWithDuration(kDuration, scene, false) end},
  {"radial", function(scene) return CCTransitionRadialCW:transitionWithDuration(kDuration, scene) end},
  {"turn off tiles", function(scene) return CCTransitionTurnOffTiles:transitionWithDuration(kDuration, scene) end},
}

-- The picture's two halves, one pair per scene in turn.
local palettes = {
  {ccc4f(200, 60, 40, 255), ccc4f(40, 120, 200, 255)},
  {ccc4f(230, 200, 40, 255), ccc4f(60, 160, 70, 255)},
}

local nextScene

local function addDoor(scene)
  local d = Transitions.door
  local door = CCLayerColor:layerWithColorWidthHeight(ccc4f(240, 240, 240, 255), d.size, d.size)
  door:setPosition(d.x, d.y)
  door:registerScriptTouchHandler(function(phase, x, y)
    if phase ~= CCTOUCHBEGAN then return true end
    if x < d.x or x > d.x + d.size or y < d.y or y > d.y + d.size then return false end
    nextScene()
    return true
  end, false, -1, true)
  door:setIsTouchEnabled(true)
  scene:addChild(door, 10)
end

-- The layer the accelerometer feed lights up: white at once, back to grey.
local flashLayer
local function onShake(sample)
  if flashLayer == nil then return 0 end
  Transitions.flashes = Transitions.flashes + 1
  flashLayer:stopAllActions()
  flashLayer:setColor(ccc3(255, 255, 255))
  local dim = Transitions.flash.dim
  flashLayer:runAction(CCTintTo:actionWithDuration(0.5, dim.r, dim.g, dim.b))
  return 0
end

-- The picture of scene `index` (the stop's own scene is 0), its square and the door.
local function fill(scene, index)
  local palette = palettes[(index - 1) % #palettes + 1]
  local picture = CCLayer:node()
  local left = CCLayerColor:layerWithColorWidthHeight(palette[1], winSize.width / 2, winSize.height)
  local right = CCLayerColor:layerWithColorWidthHeight(palette[2], winSize.width / 2, winSize.height)
  right:setPosition(winSize.width / 2, 0)
  picture:addChild(left)
  picture:addChild(right)
  -- Vertical waves: each row of the picture swings left and right.
  picture:runAction(CCRepeatForever:actionWithAction(CCWaves:actionWithWaves(2, 40, false, true, ccg(10, 15), 2)))
  scene:addChild(picture, 0)

  local f = Transitions.flash
  flashLayer = CCLayerColor:layerWithColorWidthHeight(ccc4f(f.dim.r, f.dim.g, f.dim.b, 255), f.size, f.size)
  flashLayer:setPosition(f.x, f.y)
  scene:addChild(flashLayer, 5)
  addDoor(scene)
end

local function gallery(index)
  local scene = CCScene:node()
  fill(scene, index)
  local stop = Tour.stops[Tour.openIndex]
  Tour.addHeader(scene, stop.title, stop.hint)
  return scene
end

nextScene = function()
  Transitions.taps = Transitions.taps + 1
  local entry = cycle[(Transitions.taps - 1) % #cycle + 1]
  Transitions.names[#Transitions.names + 1] = entry[1]
  CCLuaLog(string.format("hello: scene %d through the %s transition", Transitions.taps, entry[1]))
  director:replaceScene(entry[2](gallery(Transitions.taps)))
end

-- The accelerometer feed is opened once and lights whichever square shows.
VLAccelerometer:open(0, onShake)

function Transitions.addTo(scene)
  fill(scene, 0)
end

function Transitions.leave()
  flashLayer = nil
end

-- The tour's walk shows one transition.
Transitions.show = nextScene

return Transitions

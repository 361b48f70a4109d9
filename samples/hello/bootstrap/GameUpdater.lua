-- The sample's first script: builds a scene of coloured layers and drives it
-- from a scheduled script function and from actions.
local director = CCDirector:sharedDirector()
local winSize = director:getWinSize()
local design = require("bootstrap.AppInfo")

local scene = CCScene:node()

-- A window-sized gradient behind everything: deep blue on top, plum below.
-- A tap anywhere swaps its lower colour.
local backdrop = CCLayerGradient:layerWithColor(ccc4f(20, 40, 110, 255), ccc4f(110, 30, 90, 255))
scene:addChild(backdrop, -1)
local warm = false
backdrop:registerScriptTouchHandler(function(phase, x, y)
  if phase == CCTOUCHBEGAN then
    warm = not warm
    backdrop:setEndColor(warm and ccc3(200, 120, 20) or ccc3(110, 30, 90))
    CCLuaLog(string.format("hello: tap at (%.0f, %.0f)", x, y))
    return true
  end
end)
backdrop:setIsTouchEnabled(true)

-- A translucent white band that sweeps up and down behind the ring.
local band = CCLayerColor:layerWithColorWidthHeight(ccc4f(255, 255, 255, 90), winSize.width, 60)
scene:addChild(band, 0)

-- A ring of coloured squares turning around the centre of the window.
local root = CCNode:node()
root:setPosition(winSize.width / 2, winSize.height / 2)
scene:addChild(root, 1, 1)

local side = 40
local squares = {}
for i = 1, 6 do
  local square = CCLayerColor:layerWithColorWidthHeight(ccc4f(40 * i, 255 - 30 * i, 160, 255), side, side)
  -- A layer's position names its lower-left corner: centre it on the ring.
  local offset = ccpMult(ccpForAngle((i - 1) * math.pi / 3), 80)
  square:setPosition(offset.x - side / 2, offset.y - side / 2)
  square.tag = 100 + i
  root:addChild(square, i)
  squares[#squares + 1] = square
end

require("bootstrap.Sprites")(scene)
require("bootstrap.SquareActions")(scene, squares)
require("bootstrap.TileMap").attach(scene)
require("bootstrap.Labels").addTo(scene)
require("bootstrap.Menus").addTo(scene)
require("bootstrap.FrameworkNode")(scene)
require("bootstrap.Particles").addTo(scene)
require("bootstrap.MovieClips").addTo(scene)
require("bootstrap.Widgets").addTo(scene, require("bootstrap.MovieClips").clip)
require("bootstrap.Transitions").attach(scene)

director:runWithScene(scene)
require 'bootstrap.Sound'
require('bootstrap.PlatformDemo')(scene)
require('bootstrap.PlatformLogin')(scene)
require('bootstrap.PlatformUserCenter')(scene)
require('bootstrap.ShareDemo')(scene)
require('bootstrap.Greeting')(scene)

local elapsed, frames = 0, 0
local function step(dt)
  elapsed = elapsed + dt
  frames = frames + 1
  root:setRotation(elapsed * 45)
  band:setPositionY((winSize.height - 60) * (0.5 + 0.5 * math.sin(elapsed)))
  if frames % 30 == 0 then
    local x, y = root:getPosition()
    design.logger:info(string.format("hello: frame %d of the %.0f x %.0f design", frames, design.width, design.height))
    CCLuaLog(string.format("hello: frame %d, %.2f s, root at (%.0f, %.0f) turned %.1f degrees, %d squares",
                           frames, elapsed, x, y, root:getRotation(), root:getChildrenCount()))
  end
end
CCScheduler:sharedScheduler():scheduleScriptFunc(step, 0, false)

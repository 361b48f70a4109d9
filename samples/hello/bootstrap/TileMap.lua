-- A small meadow map scrolling under a parallax node, over a backdrop that
-- moves at half its speed. Each tap plants or picks a flower on the path and
-- counts a point; the best score is kept in user defaults between runs.
local Tour = require("bootstrap.Tour")

local TileMap = {}

local function keepBest(defaults)
  if score > bestScore then
    bestScore = score
    defaults:setIntegerForKey("bestScore", bestScore)
    defaults:flush()
  end
end

function TileMap.addTo(scene)
  local defaults = CCUserDefault:sharedUserDefault()
  -- Globals, so that the end-to-end test can read them.
  score = 0
  bestScore = defaults:getIntegerForKey("bestScore", 0)
  CCLuaLog(string.format("hello: best score %d", bestScore))

  local parallax = CCParallaxNode:node()
  local backdrop = CCLayerColor:layerWithColorWidthHeight(ccc4f(25, 80, 35, 255), 240, 72)
  parallax:addChild(backdrop, 0, CCPoint(0.5, 1), CCPoint(-20, -4))
  local map = CCTMXTiledMap:tiledMapWithTMXFile("tilemap/meadow.tmx")
  parallax:addChild(map, 1, CCPoint(1, 1), CCPoint(0, 0))
  -- In the middle of the screen.
  parallax:setPosition(64, 200)
  scene:addChild(parallax, 1)
  meadowMap = map

  -- A tap anywhere toggles a flower on the path, one cell further each time.
  local top = map:layerNamed("top")
  local width = top:getLayerSize().width
  local taps = CCLayer:node()
  taps:registerScriptTouchHandler(function(phase)
    if phase ~= CCTOUCHBEGAN then return false end
    local cell = CCPoint(score % width, 2)
    top:setTileGID(top:tileGIDAt(cell) == 0 and 4 or 0, cell)
    score = score + 1
    keepBest(defaults)
    CCLuaLog(string.format("hello: score %d, best %d", score, bestScore))
    return true
  end)
  taps:setIsTouchEnabled(true)
  scene:addChild(taps, 3)

  local elapsed = 0
  Tour.everyFrame(function(dt)
    elapsed = elapsed + dt
    parallax:setPositionX(64 + 40 * math.sin(elapsed))
  end)
end

return TileMap

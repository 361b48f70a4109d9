-- A small meadow map scrolling under a parallax node, over a backdrop that
-- moves at half its speed. A tap on the map plants a flower in the tapped
-- cell, or picks the one there, and counts a point; the score and the best
-- score show above the map, and the best is kept in user defaults between runs.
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

  local winSize = CCDirector:sharedDirector():getWinSize()
  local scoreLabel = CCLabelTTF:labelWithString("", "Arial", 16)
  scoreLabel:setPosition(winSize.width / 2, 300)
  scene:addChild(scoreLabel, 3)
  TileMap.scoreLabel = scoreLabel
  local function showScore()
    scoreLabel:setString(string.format("Score %d    Best %d", score, bestScore))
  end
  showScore()

  -- A tap on the map toggles a flower in the cell under the finger.
  local top = map:layerNamed("top")
  local cells = top:getLayerSize()
  local size = map:getContentSize()
  local cellWidth, cellHeight = size.width / cells.width, size.height / cells.height
  local taps = CCLayer:node()
  taps:registerScriptTouchHandler(function(phase, x, y)
    if phase ~= CCTOUCHBEGAN then return false end
    local at = map:convertToNodeSpace(CCPoint(x, y))
    local column, row = math.floor(at.x / cellWidth), cells.height - 1 - math.floor(at.y / cellHeight)
    if column < 0 or column >= cells.width or row < 0 or row >= cells.height then return false end
    local cell = CCPoint(column, row)
    top:setTileGID(top:tileGIDAt(cell) == 0 and 4 or 0, cell)
    score = score + 1
    keepBest(defaults)
    showScore()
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

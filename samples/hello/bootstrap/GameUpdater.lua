-- The sample's first script: builds a scene from the bound classes and
-- drives it from a scheduled script function.
local director = CCDirector:sharedDirector()
local winSize = director:getWinSize()

local scene = CCScene:node()
local root = CCNode:node()
root:setPosition(winSize.width / 2, winSize.height / 2)
scene:addChild(root, 0, 1)

-- A ring of child nodes; each visible kind of node joins as it gets bound.
local children = {}
for i = 1, 6 do
  local angle = (i - 1) * math.pi / 3
  local child
  if CCLayerColor then
    child = CCLayerColor:layerWithColorWidthHeight(ccc4(40 * i, 255 - 30 * i, 160, 255), 40, 40)
  else
    child = CCNode:node()
  end
  local offset = ccpMult(ccpForAngle(angle), 80)
  child:setPosition(offset.x, offset.y)
  child.tag = 100 + i
  root:addChild(child, i)
  children[#children + 1] = child
end

director:runWithScene(scene)

local elapsed, frames = 0, 0
local function step(dt)
  elapsed = elapsed + dt
  frames = frames + 1
  root:setRotation(elapsed * 45)
  for i, child in ipairs(children) do
    child:setScale(1 + 0.25 * math.sin(elapsed * 2 + i))
  end
  if frames % 30 == 0 then
    local x, y = root:getPosition()
    CCLuaLog(string.format("hello: frame %d, %.2f s, root at (%.0f, %.0f) turned %.1f degrees, %d children",
                           frames, elapsed, x, y, root:getRotation(), root:getChildrenCount()))
  end
end
CCScheduler:sharedScheduler():scheduleScriptFunc(step, 0, false)

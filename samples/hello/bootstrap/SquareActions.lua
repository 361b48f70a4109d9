-- A ring of coloured squares turning around the centre of the screen; the
-- squares pulse and tint through eased actions that repeat forever, and
-- each tap makes the next square jump off its place and back.
local Tour = require("bootstrap.Tour")

local SquareActions = {}

local function forever(first, second)
  return CCRepeatForever:actionWithAction(CCSequence:actionOneTwo(first, second))
end

local function eased(action)
  return CCEaseSineInOut:actionWithAction(action)
end

function SquareActions.addTo(scene)
  local winSize = CCDirector:sharedDirector():getWinSize()
  local root = CCNode:node()
  root:setPosition(winSize.width / 2, winSize.height / 2)
  scene:addChild(root, 1, 1)
  SquareActions.root = root

  local side = 40
  local squares, homes = {}, {}
  for i = 1, 6 do
    local square = CCLayerColor:layerWithColorWidthHeight(ccc4f(40 * i, 255 - 30 * i, 160, 255), side, side)
    -- A layer's position names its lower-left corner: centre it on the ring.
    local offset = ccpMult(ccpForAngle((i - 1) * math.pi / 3), 80)
    square:setPosition(offset.x - side / 2, offset.y - side / 2)
    square.tag = 100 + i
    root:addChild(square, i)
    squares[i] = square
    homes[i] = CCPoint(square:getPosition())
    -- Each square keeps its own pace so the ring ripples.
    local pace = 0.4 + 0.1 * i
    square:runAction(forever(eased(CCScaleTo:actionWithDuration(pace, 1.25)),
                             eased(CCScaleTo:actionWithDuration(pace, 0.8))))
    local c = square:getColor()
    square:runAction(forever(eased(CCTintTo:actionWithDuration(1, 255, 255, 255)),
                             eased(CCTintTo:actionWithDuration(1, c.r, c.g, c.b))))
  end

  local elapsed = 0
  Tour.everyFrame(function(dt)
    elapsed = elapsed + dt
    root:setRotation(elapsed * 45)
  end)

  -- Taps pass on: this layer only watches them.
  local taps = 0
  local watcher = CCLayer:node()
  watcher:registerScriptTouchHandler(function(phase)
    if phase == CCTOUCHBEGAN then
      local i = taps % #squares + 1
      taps = taps + 1
      local square = squares[i]
      square:stopActionByTag(1)
      local jump = CCJumpTo:actionWithDuration(0.6, homes[i], 40, 1)
      jump:setTag(1)
      square:runAction(jump)
    end
    return false
  end)
  watcher:setIsTouchEnabled(true)
  scene:addChild(watcher, 2)
end

return SquareActions

-- The ring's squares pulse and tint through eased actions that repeat
-- forever; each tap makes the next square jump off its place and back.
local function forever(first, second)
  return CCRepeatForever:actionWithAction(CCSequence:actionOneTwo(first, second))
end

local function eased(action)
  return CCEaseSineInOut:actionWithAction(action)
end

return function(scene, squares)
  local homes = {}
  for i, square in ipairs(squares) do
    homes[i] = CCPoint(square:getPosition())
    -- Each square keeps its own pace so the ring ripples.
    local pace = 0.4 + 0.1 * i
    square:runAction(forever(eased(CCScaleTo:actionWithDuration(pace, 1.25)),
                             eased(CCScaleTo:actionWithDuration(pace, 0.8))))
    local c = square:getColor()
    square:runAction(forever(eased(CCTintTo:actionWithDuration(1, 255, 255, 255)),
                             eased(CCTintTo:actionWithDuration(1, c.r, c.g, c.b))))
  end

  -- Taps pass on to the backdrop: this layer only watches them.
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

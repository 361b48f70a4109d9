-- An invisible layer over the scene that takes a touch starting inside a
-- part of the screen and runs onTap for it; every other touch goes on to the
-- layers below.
return function(scene, inside, onTap)
  local area = CCLayer:node()
  scene:addChild(area, 2)
  area:registerScriptTouchHandler(function(phase, x, y)
    if phase == CCTOUCHBEGAN and inside(x, y) then
      onTap()
      return true
    end
    return false
  end, false, -1, true)
  area:setIsTouchEnabled(true)
end

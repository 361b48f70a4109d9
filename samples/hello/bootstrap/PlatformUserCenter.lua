-- The publishing platform's user centre: once the platform login has signed
-- a player in, a tap at the lower left corner opens it.
platformUserCenter = {opened = 0}

return function(scene)
  local corner = CCLayer:node()
  scene:addChild(corner, 2)
  corner:registerScriptTouchHandler(function(phase, x, y)
    if phase == CCTOUCHBEGAN and platformLogin.name and x < 40 and y < 60 then
      platformUserCenter.opened = platformUserCenter.opened + 1
      PlatformTool:doAction('{"action":"PlatformToolUnifyOpenUserCenter"}')
      return true
    end
    return false
  end, false, -1, true)
  corner:setIsTouchEnabled(true)
end

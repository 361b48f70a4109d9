-- The native side: the vendor id in a native alert at start, and a tap in the
-- lower right corner opens the native login dialog, whose answer comes back
-- through PlatformToolCallback and is shown in another alert.
return function(scene)
  local vendorId = PlatformTool:doAction('{"action":"PlatformToolGetIdfv"}')
  VLAlertView:alert(vendorId, "Vendor id")

  platformAnswers = {}
  function PlatformToolCallback(text)
    platformAnswers[#platformAnswers + 1] = text
    VLAlertView:alert(text, "Login answer")
    return 0
  end

  local corner = CCLayer:node()
  scene:addChild(corner, 2)
  corner:registerScriptTouchHandler(function(phase, x, y)
    if phase == CCTOUCHBEGAN and x > 260 and y < 60 then
      PlatformTool:doAction('{"action":"PlatformToolLogin","username":"player@example.com"}')
      return true
    end
    return false
  end, false, -1, true)
  corner:setIsTouchEnabled(true)
end

-- The native side: the vendor id in a native alert at start, and a tap in the
-- lower right corner opens the native login dialog, whose answer comes back
-- through PlatformToolCallback and is shown in another alert.
local tapArea = require("bootstrap.TapArea")

return function(scene)
  local vendorId = PlatformTool:doAction('{"action":"PlatformToolGetIdfv"}')
  VLAlertView:alert(vendorId, "Vendor id")

  platformAnswers = {}
  function PlatformToolCallback(text)
    platformAnswers[#platformAnswers + 1] = text
    VLAlertView:alert(text, "Login answer")
    return 0
  end

  tapArea(scene, function(x, y) return x > 260 and y < 60 end, function()
    PlatformTool:doAction('{"action":"PlatformToolLogin","username":"player@example.com"}')
  end)
end

-- The native side: the vendor id in a native alert when the scene opens, and
-- a button that opens the native login dialog, whose answer comes back
-- through the platform tool's callback and is shown in another alert.
local button = require("bootstrap.Button")

local PlatformDemo = {}

require("bootstrap.PlatformAnswers").others = function(text)
  VLAlertView:alert(text, "Login answer")
end

function PlatformDemo.addTo(scene)
  local vendorId = PlatformTool:doAction('{"action":"PlatformToolGetIdfv"}')
  VLAlertView:alert(vendorId, "Vendor id")

  button(scene, "Login dialog", 160, 300, function()
    PlatformTool:doAction('{"action":"PlatformToolLogin","username":"player@example.com"}')
  end)
end

return PlatformDemo

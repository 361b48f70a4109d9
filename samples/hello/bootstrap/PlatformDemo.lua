-- The native side: the vendor id in a native alert when the scene opens, and
-- a button that opens the native login dialog, whose answer comes back
-- through the platform tool's callback and is shown in another alert, its
-- password hidden.
local button = require("bootstrap.Button")

local PlatformDemo = {}

-- Typed passwords never show: the alert says one was typed.
local secrets = {"login_password", "register_password1", "register_password2"}

require("bootstrap.PlatformAnswers").others = function(text)
  local ok, answer = pcall(cjson.decode, text)
  if ok and type(answer) == "table" then
    for _, key in ipairs(secrets) do
      if answer[key] ~= nil then answer[key] = answer[key] == "" and "(none)" or "(typed, not shown)" end
    end
    text = cjson.encode(answer)
  end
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

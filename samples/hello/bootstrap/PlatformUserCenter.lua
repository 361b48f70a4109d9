-- The publishing platform's user centre: once the platform login has signed
-- a player in, its button opens the centre.
local button = require("bootstrap.Button")

local PlatformUserCenter = {}

platformUserCenter = {opened = 0}

function PlatformUserCenter.addTo(scene)
  button(scene, "User centre", 160, 240, function()
    if not platformLogin.name then return end
    platformUserCenter.opened = platformUserCenter.opened + 1
    PlatformTool:doAction('{"action":"PlatformToolUnifyOpenUserCenter"}')
  end)
end

return PlatformUserCenter

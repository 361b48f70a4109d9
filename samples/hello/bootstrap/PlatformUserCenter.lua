-- The publishing platform's user centre: once the platform login has signed
-- a player in, a tap at the lower left corner opens it.
platformUserCenter = {opened = 0}

local tapArea = require("bootstrap.TapArea")

return function(scene)
  tapArea(scene, function(x, y) return platformLogin.name and x < 40 and y < 60 end, function()
    platformUserCenter.opened = platformUserCenter.opened + 1
    PlatformTool:doAction('{"action":"PlatformToolUnifyOpenUserCenter"}')
  end)
end

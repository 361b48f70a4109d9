-- The publishing platform's user centre: once the platform login has signed
-- a player in, its button opens the centre; before that it says to log in.
local button = require("bootstrap.Button")

local PlatformUserCenter = {}
local logInFirst = "Log in first to open the user centre"

platformUserCenter = {opened = 0}

function PlatformUserCenter.open()
  if not platformLogin.name then
    platformLogin.say(logInFirst)
    return
  end
  platformUserCenter.opened = platformUserCenter.opened + 1
  CCLuaLog("hello: the user centre is asked for")
  PlatformTool:doAction('{"action":"PlatformToolUnifyOpenUserCenter"}')
end

function PlatformUserCenter.addTo(scene)
  button(scene, "User centre", 160, 240, PlatformUserCenter.open)
end

return PlatformUserCenter

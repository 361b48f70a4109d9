-- The publishing platform's own login: the platform is configured at start,
-- a tap at the middle of the left edge logs in through it, and the signed-in
-- name shows near the bottom. Its answers are taken here; any other answer
-- goes on to the callback set before.
platformLogin = {events = {}, name = nil}
local tapArea = require("bootstrap.TapArea")

return function(scene)
  local winSize = CCDirector:sharedDirector():getWinSize()
  local label = CCLabelTTF:labelWithString("", "Arial", 16)
  label:setPosition(winSize.width / 2, 40)
  scene:addChild(label, 3)
  platformLogin.label = label

  local accountEvents = {INIT_SUCCESS = true, LOGIN_SUCCESS = true, LOGIN_CANCEL = true, LOGOUT_SUCCESS = true}
  local previous = PlatformToolCallback
  function PlatformToolCallback(text)
    local ok, answer = pcall(cjson.decode, text)
    local event = ok and type(answer) == "table" and answer.event
    if not accountEvents[event] then
      return previous and previous(text) or 0
    end
    platformLogin.events[#platformLogin.events + 1] = event
    if event == "LOGIN_SUCCESS" then
      platformLogin.name = tostring(answer.name)
      label:setString(platformLogin.name)
    end
    return 0
  end

  PlatformTool:doAction('{"action":"PlatformToolUnifyInit"}')

  tapArea(scene, function(x, y) return x < 30 and y > 225 and y < 255 end, function()
    PlatformTool:doAction('{"action":"PlatformToolUnifyLogin"}')
  end)
end

-- The publishing platform's own login: the platform is configured the first
-- time the scene opens, a button logs in through it, and the signed-in name
-- shows near the bottom. The platform's account answers are taken here.
local button = require("bootstrap.Button")

local PlatformLogin = {}

platformLogin = {events = {}, name = nil}

local accountEvents = {INIT_SUCCESS = true, LOGIN_SUCCESS = true, LOGIN_CANCEL = true, LOGOUT_SUCCESS = true}

table.insert(require("bootstrap.PlatformAnswers").takers, function(text)
  local ok, answer = pcall(cjson.decode, text)
  local event = ok and type(answer) == "table" and answer.event
  if not accountEvents[event] then return false end
  platformLogin.events[#platformLogin.events + 1] = event
  if event == "LOGIN_SUCCESS" then
    platformLogin.name = tostring(answer.name)
    if platformLogin.label then platformLogin.label:setString(platformLogin.name) end
  end
  return true
end)

PlatformTool:doAction('{"action":"PlatformToolUnifyInit"}')

function PlatformLogin.addTo(scene)
  local winSize = CCDirector:sharedDirector():getWinSize()
  local label = CCLabelTTF:labelWithString(platformLogin.name or "", "Arial", 16)
  label:setPosition(winSize.width / 2, 60)
  scene:addChild(label, 3)
  platformLogin.label = label

  button(scene, "Log in", 160, 300, function()
    PlatformTool:doAction('{"action":"PlatformToolUnifyLogin"}')
  end)
end

function PlatformLogin.leave()
  platformLogin.label = nil
end

return PlatformLogin

-- The publishing platform's own login: the platform is configured the first
-- time the scene opens, a button logs in through it, and the signed-in name
-- shows near the bottom. The platform's account answers are taken here.
-- When nothing listens at the account server's address the scene says so.
local button = require("bootstrap.Button")
local Servers = require("bootstrap.Servers")
local Tour = require("bootstrap.Tour")

local PlatformLogin = {}

platformLogin = {events = {}, name = nil}

-- Shows a line in the name's place, made smaller when it would run off the
-- screen (an account's name may be a long e-mail address).
function platformLogin.say(text)
  local label = platformLogin.label
  if not label then return end
  label:setString(text)
  label:setScale(1)
  local width = label:getContentSize().width
  local room = CCDirector:sharedDirector():getWinSize().width - 20
  if width > room then label:setScale(room / width) end
end

local accountEvents = {INIT_SUCCESS = true, LOGIN_SUCCESS = true, LOGIN_CANCEL = true, LOGOUT_SUCCESS = true}

table.insert(require("bootstrap.PlatformAnswers").takers, function(text)
  local ok, answer = pcall(cjson.decode, text)
  local event = ok and type(answer) == "table" and answer.event
  if not accountEvents[event] then return false end
  platformLogin.events[#platformLogin.events + 1] = event
  if event == "LOGIN_SUCCESS" then
    platformLogin.name = tostring(answer.name)
    CCLuaLog("hello: signed in to the platform as " .. platformLogin.name)
    platformLogin.say(platformLogin.name)
    if platformLogin.afterLogin then platformLogin.afterLogin() end
  elseif event == "LOGOUT_SUCCESS" then
    platformLogin.name = nil
    platformLogin.say("")
  end
  return true
end)

PlatformTool:doAction('{"action":"PlatformToolUnifyInit"}')

function PlatformLogin.addTo(scene)
  local winSize = CCDirector:sharedDirector():getWinSize()
  local label = CCLabelTTF:labelWithString("", "Arial", 16)
  label:setPosition(winSize.width / 2, 60)
  scene:addChild(label, 3)
  platformLogin.label = label
  platformLogin.say(platformLogin.name or "")

  local hint = CCLabelTTF:labelWithString("", CCSize(winSize.width - 20, 40), CCTextAlignmentCenter, "Arial", 14)
  hint:setColor(ccc3(255, 170, 150))
  hint:setPosition(winSize.width / 2, 140)
  scene:addChild(hint, 3)
  platformLogin.hint = hint
  Servers.ask(tostring(Servers.account) .. "api/game-config", function(status)
    if platformLogin.hint ~= hint or not Servers.notRunning(status) then return end
    hint:setString(Servers.notRunningHint)
    CCLuaLog("hello: the platform stop shows: the account server is not running")
  end)

  button(scene, "Log in", 160, 300, function()
    PlatformTool:doAction('{"action":"PlatformToolUnifyLogin"}')
  end)
end

-- The headless walk logs in and, half a second after it is signed in (the
-- platform shows its offer to bind a phone meanwhile), opens the user centre:
-- for the trial player a first login makes, the login and registration screen.
function PlatformLogin.show()
  platformLogin.afterLogin = function()
    platformLogin.afterLogin = nil
    local frames, entry = 0, nil
    entry = Tour.everyFrame(function()
      frames = frames + 1
      if frames < 30 then return end
      Tour.cancel(entry)
      require("bootstrap.PlatformUserCenter").open()
    end)
  end
  PlatformTool:doAction('{"action":"PlatformToolUnifyLogin"}')
end

function PlatformLogin.leave()
  platformLogin.label = nil
  platformLogin.hint = nil
  platformLogin.afterLogin = nil
end

return PlatformLogin

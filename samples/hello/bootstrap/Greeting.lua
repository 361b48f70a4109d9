-- One HTTP request through the script task queue: on the scene's first frame
-- the greeting is asked of the address the sample's configuration names
-- (./dev run's stand-in serves the sample's greeting.json there), and the
-- reply's text shows in the middle when its task comes back; without a server
-- the label says so.
local Servers = require("bootstrap.Servers")
local Tour = require("bootstrap.Tour")

local Greeting = {}

greeting = {url = Servers.greeting}

function Greeting.addTo(scene)
  local winSize = CCDirector:sharedDirector():getWinSize()
  local asked = CCLabelTTF:labelWithString("asking " .. tostring(greeting.url), CCSize(winSize.width - 20, 40),
                                           CCTextAlignmentCenter, "Arial", 12)
  asked:setColor(ccc3(200, 200, 210))
  asked:setPosition(winSize.width / 2, winSize.height / 2 + 50)
  scene:addChild(asked, 3)
  local label = CCLabelTTF:labelWithString("waiting for the reply", CCSize(winSize.width - 20, 60),
                                           CCTextAlignmentCenter, "Arial", 18)
  label:setPosition(winSize.width / 2, winSize.height / 2 - 10)
  scene:addChild(label, 3)
  greeting.label = label

  local open = true
  local entry
  entry = Tour.everyFrame(function()
    Tour.cancel(entry)
    Servers.ask(greeting.url, function(status, replyText)
      -- A reply that comes after its scene closed is dropped.
      if not open then return end
      greeting.status = status
      local ok, reply = pcall(cjson.decode, replyText or "")
      greeting.text = ok and type(reply) == "table" and reply.greeting or nil
      local shown
      if greeting.text then
        shown = greeting.text
      elseif Servers.notRunning(status) then
        shown = Servers.notRunningHint
      else
        shown = string.format("no greeting (status %d)", status)
      end
      label:setString(shown)
      CCLuaLog("hello: the greeting stop shows: " .. shown:gsub("\n", " "))
    end)
  end)
  Greeting.leave = function()
    open = false
    greeting.label = nil
  end
end

return Greeting

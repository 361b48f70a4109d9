-- The bridge's services: the package facts shown under the title, and a
-- button that shares a link to the chat app; the share's outcome event
-- replaces the facts with what the event carried.
require 'bootstrap.VLCallbacks'
local button = require("bootstrap.Button")

local ShareDemo = {}

-- The outcome events, newest last (the end-to-end test reads them).
shareEvents = {}

local context = VLBaseEventDispatcher:eventContextDispatcher()
for _, name in ipairs({"EVT_WEIXIN_SHARE_OK", "EVT_WEIXIN_SHARE_FAIL"}) do
  context:addEventListenerScript(InitStaticInt:getEventTypeFromStr(name), 0, function(event)
    local text = tolua.cast(event, "VLEventString").stringData
    shareEvents[#shareEvents + 1] = name .. " " .. text
    if packageInfoLabel then
      packageInfoLabel:setString("share: " .. text .. (name == "EVT_WEIXIN_SHARE_OK" and " ok" or " failed"))
    end
  end)
end

function ShareDemo.addTo(scene)
  local winSize = CCDirector:sharedDirector():getWinSize()
  local packageInfo = PlatformTool:doAction('{"component":"common","action":"getPackageInfo"}')
  -- The facts wrap inside the screen's width.
  local line = CCLabelTTF:labelWithString(packageInfo, CCSize(winSize.width - 20, 120), CCTextAlignmentCenter,
                                          "Arial", 11)
  line:setPosition(winSize.width / 2, winSize.height - 100)
  scene:addChild(line, 4)
  packageInfoLabel = line

  button(scene, "Share a link", 160, 240, function()
    shareAnswer = PlatformTool:doAction(
      '{"component":"weixin","action":"share","title":"Hello","url":"https://www.vortlane.com/hello"}')
  end)
end

function ShareDemo.leave()
  packageInfoLabel = nil
end

return ShareDemo

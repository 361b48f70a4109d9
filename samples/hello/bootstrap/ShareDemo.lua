-- The bridge's services: the package facts shown along the top, and a tap in
-- the left edge, below the login spot, shares a link to the chat app; the share's outcome
-- event replaces the text with what the event carried.
local tapArea = require("bootstrap.TapArea")

return function(scene)
  local winSize = CCDirector:sharedDirector():getWinSize()
  local packageInfo = PlatformTool:doAction('{"component":"common","action":"getPackageInfo"}')
  local line = CCLabelTTF:labelWithString(packageInfo, "Arial", 10)
  line:setPosition(winSize.width / 2, winSize.height - 12)
  scene:addChild(line, 4)
  packageInfoLabel = line

  shareEvents = {}
  local context = VLBaseEventDispatcher:eventContextDispatcher()
  for _, name in ipairs({"EVT_WEIXIN_SHARE_OK", "EVT_WEIXIN_SHARE_FAIL"}) do
    context:addEventListenerScript(InitStaticInt:getEventTypeFromStr(name), 0, function(event)
      local text = tolua.cast(event, "VLEventString").stringData
      shareEvents[#shareEvents + 1] = name .. " " .. text
      line:setString("share: " .. text .. (name == "EVT_WEIXIN_SHARE_OK" and " ok" or " failed"))
    end)
  end

  tapArea(scene, function(x, y) return x < 40 and y > 165 and y < 215 end, function()
    shareAnswer = PlatformTool:doAction(
      '{"component":"weixin","action":"share","title":"Hello","url":"https://www.vortlane.com/hello"}')
  end)
end

-- A framework node under the touch layer: an arrow on the left that fades
-- to 0.3 over half a second when clicked.
require 'bootstrap.VLCallbacks'
local caption = require("bootstrap.Caption")

local FrameworkNode = {}

function FrameworkNode.addTo(scene)
  -- The window-sized layer feeds touches to the framework; it takes none
  -- itself. There is one: it moves to the newest scene.
  local touchLayer = VLTouchDelegate:instance()
  touchLayer:setIsTouchEnable(false)
  if touchLayer:getParent() then touchLayer:removeFromParentAndCleanup(false) end
  scene:addChild(touchLayer, -2)

  local button = VLBaseNode:node()
  button:setContentSize(CCSize(64, 64))
  button:setPosition(18, 180)
  button.tag = 50
  CCSpriteFrameCache:sharedSpriteFrameCache():addSpriteFramesWithFile("sprites/sheet.plist")
  local arrow = CCSprite:spriteWithSpriteFrameName("arrow.png")
  arrow:setAnchorPoint(CCPoint(0, 0))
  arrow:setScale(2)
  button:addChild(arrow)
  scene:addChild(button, 3)
  caption(scene, "click: it fades", 50, 172)

  local clicks = 0
  button:getEventDispatcher():addEventListenerScript(InitStaticInt:getEventTypeFromStr("TOUCH_EVENT_CLICK"), 0,
    function(event)
      clicks = clicks + 1
      CCLuaLog(string.format("hello: framework node clicked %d times", clicks))
      button:runAction(VLAlphaTo:actionWithDuration(0.5, clicks % 2 == 1 and 0.3 or 1))
    end)
end

return FrameworkNode

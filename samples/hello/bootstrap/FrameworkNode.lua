-- A framework node under the touch layer: an arrow in the upper left that
-- fades to 0.3 over half a second when clicked.
require 'bootstrap.VLCallbacks'

return function(scene)
  local winSize = CCDirector:sharedDirector():getWinSize()
  -- The window-sized layer feeds touches to the framework; it takes none itself.
  local touchLayer = VLTouchDelegate:instance()
  touchLayer:setIsTouchEnable(false)
  scene:addChild(touchLayer, -2)

  local button = VLBaseNode:node()
  button:setContentSize(CCSize(64, 64))
  button:setPosition(20, winSize.height - 80)
  button.tag = 50
  local arrow = CCSprite:spriteWithSpriteFrameName("arrow.png")
  arrow:setAnchorPoint(CCPoint(0, 0))
  arrow:setScale(2)
  button:addChild(arrow)
  scene:addChild(button, 3)

  local clicks = 0
  button:getEventDispatcher():addEventListenerScript(InitStaticInt:getEventTypeFromStr("TOUCH_EVENT_CLICK"), 0,
    function(event)
      clicks = clicks + 1
      CCLuaLog(string.format("hello: framework node clicked %d times", clicks))
      button:runAction(VLAlphaTo:actionWithDuration(0.5, clicks % 2 == 1 and 0.3 or 1))
    end)
end

-- A text button: a menu item whose label is tinted as the back button's,
-- centred at (x, y) in points from the lower left.
return function(scene, text, x, y, onTap)
  local item = CCMenuItemLabel:itemWithLabel(CCLabelTTF:labelWithString(text, "Arial", 18))
  item:setColor(ccc3(255, 220, 120))
  item:setPosition(x, y)
  item:registerScriptTapHandler(function() onTap() end)
  local menu = CCMenu:node()
  menu:setPosition(0, 0)
  -- The menu's layer covers the screen: the framework's touches pass it by.
  menu:setIsTouchEnable(false)
  menu:addChild(item)
  scene:addChild(menu, 10)
  return item
end

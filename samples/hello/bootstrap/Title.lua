-- The title scene: a gradient backdrop with a translucent band sweeping over
-- it, the sample's name and a menu of the stops. A tap outside the menu
-- swaps the backdrop's lower colour. Its texts are bitmap-font labels: the
-- first frame starts no font machinery.
local Title = {}

local director = CCDirector:sharedDirector()
local winSize = director:getWinSize()

-- The menu's first item and the distance between items, from the top.
Title.menuTop, Title.menuStep = 100, 30

local warm = false

function Title.scene()
  local Tour = require("bootstrap.Tour")
  local scene = CCScene:node()

  local backdrop = CCLayerGradient:layerWithColor(ccc4f(20, 40, 110, 255), ccc4f(110, 30, 90, 255))
  local function paint()
    backdrop:setEndColor(warm and ccc3(200, 120, 20) or ccc3(110, 30, 90))
  end
  paint()
  -- Opaque over the whole screen: written as it is (GL_ONE, GL_ZERO), the
  -- renderer skips reading back what lies under it.
  backdrop:setBlendFunc(createBlendFunc(1, 0))
  scene:addChild(backdrop, -1)
  backdrop:registerScriptTouchHandler(function(phase, x, y)
    if phase == CCTOUCHBEGAN then
      warm = not warm
      paint()
      CCLuaLog(string.format("hello: tap at (%.0f, %.0f)", x, y))
      return true
    end
  end)
  backdrop:setIsTouchEnabled(true)
  Title.backdrop = backdrop

  local band = CCLayerColor:layerWithColorWidthHeight(ccc4f(255, 255, 255, 90), winSize.width, 60)
  scene:addChild(band, 0)
  local elapsed = 0
  local function sweep(dt)
    elapsed = elapsed + dt
    band:setPositionY((winSize.height - 60) * (0.5 + 0.5 * math.sin(elapsed)))
  end
  sweep(0)
  Tour.everyFrame(sweep)

  local name = CCLabelBMFont:labelWithString("Hello, gameshell", "fonts/title.fnt")
  name:setScale(1.5)
  name:setPosition(winSize.width / 2, winSize.height - 40)
  scene:addChild(name, 2)

  local menu = CCMenu:node()
  menu:setPosition(0, 0)
  for i, stop in ipairs(Tour.stops) do
    local item = CCMenuItemLabel:itemWithLabel(CCLabelBMFont:labelWithString(stop.title, "fonts/title.fnt"))
    item:setPosition(winSize.width / 2, winSize.height - Title.menuTop - Title.menuStep * (i - 1))
    item:registerScriptTapHandler(function() Tour.open(i) end)
    menu:addChild(item)
  end
  scene:addChild(menu, 2)
  return scene
end

return Title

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

  -- The backdrop and the band are stretched sprites of one small picture
  -- (sprites/make_title_fills.py) rather than colour layers: drawn textured
  -- and blended like the texts, the whole frame takes one pipeline of the
  -- software renderer, which the launch would otherwise build twice.
  local fills = CCTextureCache:sharedTextureCache():addImage("sprites/title_fills.png")
  local fillsSize = fills:getContentSize()
  local column = fillsSize.width / 3
  -- The middle half of a fill's column: filtering never reaches a neighbour.
  local function fill(index)
    return CCRectMake(column * index + column / 4, 0, column / 2, fillsSize.height)
  end
  local function stretched(index, width, height)
    local sprite = CCSprite:spriteWithTexture(fills, fill(index))
    sprite:setAnchorPoint(CCPoint(0, 0))
    sprite:setScaleX(width / (column / 2))
    sprite:setScaleY(height / fillsSize.height)
    return sprite
  end

  local backdrop = stretched(0, winSize.width, winSize.height)
  local function paint()
    backdrop:setTextureRect(fill(warm and 1 or 0))
  end
  paint()
  scene:addChild(backdrop, -1)

  -- Taps outside the menu reach this layer, which draws nothing.
  local touches = CCLayer:node()
  touches:registerScriptTouchHandler(function(phase, x, y)
    if phase == CCTOUCHBEGAN then
      warm = not warm
      paint()
      CCLuaLog(string.format("hello: tap at (%.0f, %.0f)", x, y))
      return true
    end
  end)
  touches:setIsTouchEnabled(true)
  scene:addChild(touches, -1)

  local band = stretched(2, winSize.width, 60)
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

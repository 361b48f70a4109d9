-- The sample's menu column on the right: a label item, a picture button and
-- a sound toggle, with a progress bar under them that fills over and over,
-- a streak that trails a circling dot, and a snapshot of the screen saved to
-- the writable folder once the scene has run for a second.
local Menus = {taps = {}, snapshotSaved = nil}

local director = CCDirector:sharedDirector()
local winSize = director:getWinSize()
local column = winSize.width - 30

local function record(name)
  return function(tag)
    Menus.taps[#Menus.taps + 1] = name .. " " .. tag
    CCLuaLog("hello: menu " .. name)
  end
end

function Menus.addTo(scene)
  local menu = CCMenu:node()
  menu:setPosition(0, 0)
  scene:addChild(menu, 3)

  local hello = CCMenuItemLabel:itemWithLabel(CCLabelTTF:labelWithString("Tap me", "Arial", 16))
  hello:setPosition(column, 270)
  hello.tag = 1
  hello:registerScriptTapHandler(record("label"))
  menu:addChild(hello)

  local button = CCMenuItemImage:itemFromNormalImage("menus/button.png", "menus/button_pressed.png")
  button:setPosition(column, 240)
  button.tag = 2
  button:registerScriptTapHandler(record("button"))
  menu:addChild(button)

  local toggle = CCMenuItemToggle:itemWithItem(CCMenuItemFont:itemFromString("Sound on"))
  toggle:addSubItem(CCMenuItemFont:itemFromString("Sound off"))
  toggle:setPosition(column, 210)
  toggle.tag = 3
  toggle:registerScriptTapHandler(record("toggle"))
  menu:addChild(toggle)
  Menus.menu, Menus.toggle = menu, toggle

  -- The bar fills in two seconds, then starts again from empty.
  local bar = CCProgressTimer:progressWithFile("menus/button.png")
  bar:setType(kCCProgressTimerTypeHorizontalBarLR)
  bar:setPosition(column, 180)
  bar:runAction(CCRepeatForever:actionWithAction(CCProgressTo:actionWithDuration(2, 100)))
  scene:addChild(bar, 3)
  Menus.bar = bar

  -- A dot on a turning arm; the streak follows its world position.
  local arm = CCNode:node()
  arm:setPosition(45, 200)
  scene:addChild(arm, 3)
  local streak = CCMotionStreak:streakWithFade(0.6, 3, "menus/button.png", 6, 24, ccc4f(255, 230, 120, 255))
  streak:setPosition(0, 25)
  arm:addChild(streak)
  local dot = CCSprite:spriteWithFile("menus/button_pressed.png")
  dot:setScale(0.2)
  streak:addChild(dot)
  arm:runAction(CCRepeatForever:actionWithAction(CCRotateBy:actionWithDuration(2, 360)))
  Menus.streak = streak

  -- One second in, the whole screen goes into a render texture and out to a file.
  local frames = 0
  local snapshot
  snapshot = CCScheduler:sharedScheduler():scheduleScriptFunc(function()
    frames = frames + 1
    if frames < 60 then return end
    CCScheduler:sharedScheduler():unscheduleScriptEntry(snapshot)
    local rt = CCRenderTexture:renderTextureWithWidthAndHeight(winSize.width, winSize.height)
    if not rt then return end
    rt:beginWithClear(0, 0, 0, 1)
    scene:visit()
    rt:endToLua()
    Menus.snapshotSaved = rt:saveBuffer(kCCImageFormatPNG, "snapshot.png")
    CCLuaLog("hello: snapshot saved: " .. tostring(Menus.snapshotSaved))
  end, 0, false)
end

return Menus

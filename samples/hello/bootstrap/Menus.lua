-- The sample's menu column right of the middle: a label item and a picture
-- button that click, and a sound toggle that turns the game's sound off and
-- on, with a progress bar under them that fills over and over, a caption
-- beside each, and a snapshot of the screen saved to the writable folder once
-- the scene has run for a second.
local Tour = require("bootstrap.Tour")
local caption = require("bootstrap.Caption")
local SoundSwitch = require("bootstrap.SoundSwitch")

local Menus = {taps = {}, snapshotSaved = nil}

local director = CCDirector:sharedDirector()
local winSize = director:getWinSize()
local engine = SimpleAudioEngine:sharedEngine()
local column = 220

local function record(name, after)
  return function(tag)
    Menus.taps[#Menus.taps + 1] = name .. " " .. tag
    CCLuaLog("hello: menu " .. name)
    if after then after() end
  end
end

local function click()
  engine:playEffect("sounds/tap.wav")
end

-- The toggle's second item is "Sound off": every volume of the game follows it.
local function switchSound()
  SoundSwitch.set(Menus.toggle:getSelectedIndex() == 1)
end

function Menus.addTo(scene)
  local menu = CCMenu:node()
  menu:setPosition(0, 0)
  scene:addChild(menu, 3)

  local hello = CCMenuItemLabel:itemWithLabel(CCLabelTTF:labelWithString("Tap me", "Arial", 16))
  hello:setPosition(column, 380)
  hello.tag = 1
  hello:registerScriptTapHandler(record("label", click))
  menu:addChild(hello)

  local button = CCMenuItemImage:itemFromNormalImage("menus/button.png", "menus/button_pressed.png")
  button:setPosition(column, 340)
  button.tag = 2
  button:registerScriptTapHandler(record("button", click))
  menu:addChild(button)

  CCMenuItemFont:setFontSize(20)
  local toggle = CCMenuItemToggle:itemWithItem(CCMenuItemFont:itemFromString("Sound on"))
  toggle:addSubItem(CCMenuItemFont:itemFromString("Sound off"))
  toggle:setPosition(column, 300)
  toggle.tag = 3
  if SoundSwitch.off then toggle:setSelectedIndex(1) end
  toggle:registerScriptTapHandler(record("toggle", switchSound))
  menu:addChild(toggle)
  Menus.menu, Menus.toggle = menu, toggle

  -- The bar fills in two seconds, then starts again from empty.
  local bar = CCProgressTimer:progressWithFile("menus/button.png")
  bar:setType(kCCProgressTimerTypeHorizontalBarLR)
  bar:setPosition(column, 260)
  bar:runAction(CCRepeatForever:actionWithAction(CCProgressTo:actionWithDuration(2, 100)))
  scene:addChild(bar, 3)
  Menus.bar = bar

  caption(scene, "label item", column, 364)
  caption(scene, "picture button", column - 80, 340)
  caption(scene, "sound for the whole game", column, 280)
  caption(scene, "progress bar", column - 80, 260)

  -- One second in, the whole screen goes into a render texture and out to a file.
  local frames = 0
  local snapshot
  snapshot = Tour.everyFrame(function()
    frames = frames + 1
    if frames < 60 then return end
    Tour.cancel(snapshot)
    local rt = CCRenderTexture:renderTextureWithWidthAndHeight(winSize.width, winSize.height)
    if not rt then return end
    rt:beginWithClear(0, 0, 0, 1)
    scene:visit()
    rt:endToLua()
    Menus.snapshotSaved = rt:saveBuffer(kCCImageFormatPNG, "snapshot.png")
    CCLuaLog("hello: snapshot saved: " .. tostring(Menus.snapshotSaved))
  end)
end

return Menus

-- Menu, menu item, progress timer, render texture, ribbon and streak bindings.
local here = debug.getinfo(1, "S").source:sub(2):match("(.*/)")
local fixtures = here .. "../fixtures/"
local sheetFile = fixtures .. "sprites/sheet.png"

assert(kCCMenuStateWaiting == 0 and kCCMenuStateTrackingTouch == 1 and kCCMenuTouchPriority == -128)
assert(kCCProgressTimerTypeRadialCCW == 0 and kCCProgressTimerTypeVerticalBarTB == 5)
assert(kCCImageFormatJPG == 0 and kCCImageFormatPNG == 1 and kCCImageFormatRawData == 2)

-- A menu adds its children at -128 unless told otherwise.
local menu = CCMenu:node()
assert(tolua.type(menu) == "CCMenu" and menu:getOpacity() == 0)
local plain = CCMenuItemImage:itemFromNormalImage(sheetFile, sheetFile)
menu:addChild(plain)
assert(plain:getZOrder() == -128)
local tagged = CCMenuItemImage:itemFromNormalImage(sheetFile, sheetFile, nil)
menu:addChild(tagged, 3, 9)
assert(tagged:getZOrder() == 3 and tagged:getTag() == 9)
menu:alignItemsHorizontallyWithPadding(10)
assert(plain:getPositionX() == -21 and tagged:getPositionX() == 21)
menu:alignItemsVertically()
menu:setOpacity(128)
assert(plain:getOpacity() == 128)
assert(CCMenuItemImage:itemFromNormalImage("no such file.png", nil) == nil)
assert(CCMenu:menuWithItem(nil) and CCMenu:menuWithItem(plain))

-- The tap handler gets the item's tag; a disabled item calls nothing.
local taps = {}
local font = CCMenuItemFont:itemFromString("Play")
assert(CCMenuItemFont:fontSize() == 32 and font:fontSizeObj() == 32 and font:fontNameObj() == CCMenuItemFont:fontName())
font:setTag(7)
font:registerScriptTapHandler(function(tag) taps[#taps + 1] = tag end)
font:activate()
font:setIsEnabled(false)
font:activate()
assert(#taps == 1 and taps[1] == 7)
assert(font:getDisabledColor().r == 126)
assert(font:getLabel() ~= nil)
font:setString("Play again")
local r = font:rect()
assert(r.size.width == font:getContentSize().width)

local label = CCMenuItemLabel:itemWithLabel(CCLabelTTF:labelWithString("Go", "DejaVu Sans", 20))
label:setColor(ccc3(255, 0, 0))
assert(label:getColor().r == 255)
assert(CCMenuItemAtlasFont:itemFromString("12", fixtures .. "fonts/digits.png", 16, 24, 48))
assert(CCMenuItemAtlasFont:itemFromString("12", fixtures .. "fonts/none.png", 16, 24, 48) == nil)

-- A toggle advances before calling its handler.
local seen = {}
local toggle = CCMenuItemToggle:itemWithItem(CCMenuItemFont:itemFromString("Off"))
toggle:addSubItem(CCMenuItemFont:itemFromString("On"))
toggle:registerScriptTapHandler(function() seen[#seen + 1] = toggle:getSelectedIndex() end)
toggle:activate()
toggle:activate()
assert(seen[1] == 1 and seen[2] == 0)
toggle:setSelectedIndex(5)
assert(toggle:getSelectedIndex() == 0 and tolua.type(toggle:selectedItem()) == "CCMenuItemFont")

local sprite = CCMenuItemSprite:itemFromNormalSprite(CCSprite:spriteWithFile(sheetFile), nil, nil)
assert(sprite:getSelectedImage() == nil and tolua.type(sprite:getNormalImage()) == "CCSprite")

-- Progress timer and its actions.
local timer = CCProgressTimer:progressWithFile(sheetFile)
assert(timer:getType() == kCCProgressTimerTypeRadialCCW)
timer:setType(kCCProgressTimerTypeHorizontalBarLR)
timer:setPercentage(150)
assert(timer:getPercentage() == 100)
timer:setSprite(nil)
assert(tolua.type(timer:getSprite()) == "CCSprite")
assert(CCProgressTimer:progressWithFile("no such file.png") == nil)
assert(CCProgressTimer:progressWithTexture(nil) == nil)
timer:runAction(CCProgressTo:actionWithDuration(0.5, 50))
assert(tolua.type(CCProgressFromTo:actionWithDuration(1, 0, 100)) == "CCProgressFromTo")

-- Render texture: both save forms, an end without the rebuild record.
local rt = CCRenderTexture:renderTextureWithWidthAndHeight(32, 16)
assert(tolua.type(rt) == "CCRenderTexture" and tolua.type(rt:getSprite()) == "CCSprite")
assert(CCRenderTexture:renderTextureWithWidthAndHeight(32, 16, kCCTexture2DPixelFormat_RGBA8888))
rt:beginWithClear(1, 0, 0, 1)
rt:endToLua()
rt:clear(0, 1, 0, 1)
local path = os.tmpname() .. ".png"
assert(rt:saveBuffer(path) == true)
local file = io.open(path, "rb")
assert(file:read(4) == "\137PNG")
file:close()
os.remove(path)
assert(rt:saveBuffer(kCCImageFormatJPG, "menus-test.png") == true)
assert(rt:saveBuffer(path, 0, 0, 5, 0) == false, "a width without a height")

-- Ribbon and streak.
local ribbon = CCRibbon:ribbonWithWidth(10, sheetFile, 32, ccc4f(255, 255, 255, 255), 1)
ribbon:addPointAt(CCPoint(0, 0), 10)
ribbon:addPointAt(CCPoint(10, 0), 10)
assert(ribbon:sideOfLine(CCPoint(0, 1), CCPoint(0, 0), CCPoint(1, 0)) < 0)
assert(ribbon:getTextureLength() == 32 and ribbon:getColor().r == 255)
local streak = CCMotionStreak:streakWithFade(1, 5, sheetFile, 8, 32, ccc4f(255, 255, 255, 255))
assert(tolua.type(streak:getRibbon()) == "CCRibbon")
assert(streak:getBlendFunc().src == ribbon:getBlendFunc().src)
local ok = pcall(CCMenuItem.activate, CCNode:node())
assert(not ok, "a node is never taken as a menu item")
return true

-- Label bindings: the bitmap-font, character-map and system-font labels.
local fonts = "tests/fixtures/fonts/"
-- The block font's sizes are pixels (line height 32, advance 12); positions
-- and sizes below are points.
local f = CCDirector:sharedDirector():getContentScaleFactor()
assert(CCTextAlignmentLeft == 0 and CCTextAlignmentCenter == 1 and CCTextAlignmentRight == 2)

-- Bitmap-font labels: three factory forms, the text as set, layout settings.
local bm = CCLabelBMFont:labelWithString("hello world", fonts .. "blocks.fnt")
assert(tolua.type(bm) == "CCLabelBMFont")
assert(bm:getString() == "hello world")
assert(bm:getOpacity() == 255 and bm:getIsOpacityModifyRGB())
local wrapped = CCLabelBMFont:labelWithString("hello world", fonts .. "blocks.fnt", 60 / f, CCTextAlignmentCenter)
assert(wrapped:getContentSize().height == 64 / f, "wrapped to two lines")
assert(wrapped:getString() == "hello world", "the text as set, not its wrapped form")
local offset = CCLabelBMFont:labelWithString("ab", fonts .. "blocks.fnt", -1, CCTextAlignmentRight, CCPoint(1, 2))
assert(offset and offset:getContentSize().width == 24 / f)
assert(CCLabelBMFont:labelWithString("ab", fonts .. "blocks.fnt", -1, CCTextAlignmentRight, nil),
       "a nil offset falls back to a shorter form")
assert(CCLabelBMFont:labelWithString("ab", fonts .. "missing.fnt") == nil)
assert(CCLabelBMFont:labelWithString("ab", fonts .. "unquoted_page.fnt") == nil)

-- Skip-layout keeps the old layout until a layout change runs.
local centred = CCLabelBMFont:labelWithString("ab\nabcd", fonts .. "blocks.fnt", -1, CCTextAlignmentCenter)
local first = centred:getChildByTag(0)
assert(first:getPositionX() == 18 / f)
centred:setString("ab\nabcd", true)
assert(first:getPositionX() == 5 / f, "built, not laid out")
centred:updateLabel()
assert(first:getPositionX() == 18 / f)
centred:setString("ab\nabcd")
assert(first:getPositionX() == 18 / f, "a layout run twice gives the same positions")
centred:setAlignment(CCTextAlignmentLeft)
assert(first:getPositionX() == 5 / f)
centred:setWidth(30 / f)
centred:setLineBreakWithoutSpace(true)
assert(centred:getContentSize().height == 96 / f, "abcd wraps onto a third line")
centred:updateString(false)
centred:setAnchorPoint(CCPoint(0, 0))
assert(centred:getAnchorPoint().x == 0)

local color = bm:getColor()
assert(color.r == 255 and color.g == 255 and color.b == 255)
color.r = 1
assert(bm:getColor().r == 255, "getColor returns a copy")
bm:setColor(ccc3(10, 20, 30))
assert(bm:getColor().g == 20)
bm:setOpacity(300)
assert(bm:getOpacity() == 44, "a byte keeps its low 8 bits")
bm:setIsOpacityModifyRGB(false)
assert(not bm:getIsOpacityModifyRGB())
bm:setString(nil)
assert(bm:getString() == "")
CCLabelBMFont:purgeCachedData()
assert(CCLabelBMFont:labelWithString("x", fonts .. "blocks.fnt"), "parsed again after the purge")

-- Character-map labels: one byte, one cell.
local score = CCLabelAtlas:labelWithString("907", fonts .. "digits.png", 16, 24, string.byte("0"))
assert(tolua.type(score) == "CCLabelAtlas")
assert(score:getString() == "907")
assert(score:getContentSize().width == 48 and score:getContentSize().height == 24)
score:setString("12345")
assert(score:getString() == "12345" and score:getContentSize().width == 80)
score:updateAtlasValues()
assert(CCLabelAtlas:labelWithString("1", fonts .. "missing.png", 16, 24, 48) == nil)

-- System-font labels: the three-argument form and the boxed form.
local ttf = CCLabelTTF:labelWithString("Hello", "Arial", 24)
assert(tolua.type(ttf) == "CCLabelTTF" and ttf:getString() == "Hello")
assert(ttf:getContentSize().width > 30)
local boxed = CCLabelTTF:labelWithString("Hi", CCSize(100, 50), CCTextAlignmentLeft, "Arial", 20)
local size = boxed:getContentSize()
assert(size.width == 100 and size.height == 50, size.width .. "x" .. size.height)
boxed:setString("there")
assert(boxed:getString() == "there")
boxed:setString(nil)
assert(boxed:getString() == "")

-- A label nobody keeps is gone after the frame; its reference reads as null.
stepFrames(1)
local ok, err = pcall(ttf.getString, ttf)
assert(not ok and err:find("CCLabelTTF", 1, true), err)
ok, err = pcall(bm.setString, bm, "x")
assert(not ok, "a destroyed bitmap-font label refuses calls")
return true

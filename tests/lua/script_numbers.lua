-- Script numbers that end in a C integer (a text's box and font size, the
-- text scale, an opacity): NaN, huge and infinite ones are held to the
-- integer's range, so each call below makes its object (or refuses it) and
-- the frame draws it, with the sanitizers watching every conversion.
local fonts = "tests/fixtures/fonts/"
local nan, inf = 0 / 0, 1 / 0
local extremes = {nan, 3e38, -3e38, inf, -inf, 1e10}

local scene = CCDirector:sharedDirector():getRunningScene()
if not scene then
  scene = CCScene:node()
  CCDirector:sharedDirector():runWithScene(scene)
  stepFrames(1)
end

local makers = {
  function(v) return CCLabelTTF:labelWithString("ab", CCSize(v, v), CCTextAlignmentLeft, "Arial", v) end,
  function(v) return CCLabelTTF:labelWithString("ab", CCSize(v, 20), CCTextAlignmentCenter, "Arial", 12) end,
  function(v) return CCLabelTTF:labelWithString("ab", "Arial", v) end,
  function(v) return CCTextFieldTTF:textFieldWithPlaceHolder("ab", CCSize(v, v), CCTextAlignmentRight, "Arial", v) end,
  function(v) return CCTextFieldTTF:textFieldWithPlaceHolder("ab", "Arial", v) end,
  function(v) return VLTextNode:node("ab", CCSize(v, v), 0, "Arial", v) end,
  function(v) return VLTextNode:node("ab", "Arial", v) end,
  function(v) return VLInputTextNode:node("ab", CCSize(v, v), 0, "Arial", v) end,
  function(v) return CCLabelBMFont:labelWithString("ab cd", fonts .. "blocks.fnt", v, CCTextAlignmentCenter) end,
  function(v)
    local label = CCLabelBMFont:labelWithString("ab cd", fonts .. "blocks.fnt")
    label:setWidth(v)
    return label
  end,
  function(v) return VLBaseNumberTextNode:node(v, CCSize(v, v), 0, fonts .. "blocks.fnt", v, v) end,
  function(v)
    local number = VLNumberTextNode:node(1, fonts .. "blocks.fnt", 12)
    if number then number:setTheNum(v, false) end
    return number
  end,
  function(v)
    local sprite = CCSprite:spriteWithFile("tests/fixtures/sprites/sheet.png")
    sprite:setAlpha(v)
    return sprite
  end,
  function(v)
    local sprite = CCSprite:spriteWithFile("tests/fixtures/sprites/sheet.png")
    sprite:runAction(VLColorTo:create(0, v, v, v, v))
    return sprite
  end,
  function(v)
    local sprite = CCSprite:spriteWithFile("tests/fixtures/sprites/sheet.png")
    sprite:runAction(VLAlphaTo:actionWithDuration(0, v))
    return sprite
  end,
  function(v)
    local node, mask = VLBaseNode:node(), CCNode:node()
    mask:setContentSize(CCSize(v, v))
    mask:setPosition(CCPoint(v, v))
    node:addChild(mask)
    node:setScissorMaskNode(mask)
    node:addChild(CCSprite:spriteWithFile("tests/fixtures/sprites/sheet.png"))
    return node
  end,
}
-- (an ease that runs the time below 0)
local tiles = CCSprite:spriteWithFile("tests/fixtures/sprites/sheet.png")
tiles:runAction(CCEaseBackIn:actionWithAction(CCTurnOffTiles:actionWithSize(ccg(10, 10), 0.1)))
scene:addChild(tiles)

local saved = CCTexture2D.fontScaleBeforeSendToNativeBitmap
local shown = 0
local function showAll(v)
  for _, make in ipairs(makers) do
    local node = make(v)
    if node then
      scene:addChild(node)
      shown = shown + 1
    end
  end
end
for _, v in ipairs(extremes) do showAll(v) end
for _, v in ipairs(extremes) do
  CCTexture2D.fontScaleBeforeSendToNativeBitmap = v
  scene:addChild(CCLabelTTF:labelWithString("ab", "Arial", 12))
  scene:addChild(VLTextNode:node("ab", CCSize(40, 20), 0, "Arial", 12))
end
CCTexture2D.fontScaleBeforeSendToNativeBitmap = saved
stepFrames(2)
scene:removeAllChildrenWithCleanup(true)
assert(shown > 0)
return true

-- Layer bindings: colour, gradient and multiplex layers and the script touch
-- handler, driven frame by frame.
local director = CCDirector:sharedDirector()
local win = director:getWinSize()
local red, blue = ccc4f(255, 0, 0, 255), ccc4f(0, 0, 255, 255)

-- Colour layers: factories, colour and opacity as copies, sizes in points.
local color = CCLayerColor:layerWithColorWidthHeight(ccc4f(255, 0, 0, 128), 100, 50)
assert(tolua.type(color) == "CCLayerColor")
assert(color:getOpacity() == 128)
local c = color:getColor()
assert(c.r == 255 and c.g == 0 and c.b == 0)
c.r = 1
assert(color:getColor().r == 255, "getColor returns a copy")
color:setColor(ccc3(0, 255, 0))
assert(color:getColor().g == 255)
color:setOpacity(300)
assert(color:getOpacity() == 44, "a byte keeps its low 8 bits")
color:changeWidth(30)
assert(color:getContentSize().width == 30 and color:getContentSize().height == 50)
color:changeHeight(20)
color:changeWidthAndHeight(7, color:getContentSize().height + 1)
assert(color:getContentSize().width == 7 and color:getContentSize().height == 21)
local blend = color:getBlendFunc()
assert(blend.src == 1 and blend.dst == 771, "GL_ONE, GL_ONE_MINUS_SRC_ALPHA")
blend.src = 770
assert(color:getBlendFunc().src == 1, "getBlendFunc returns a copy")
color:setBlendFunc(blend)
assert(color:getBlendFunc().src == 770)
local ok, err = pcall(color.setBlendFunc, color, nil)
assert(not ok and err:find("ccBlendFunc", 1, true), err)
assert(CCLayerColor:layerWithColor(red):getContentSize().width == win.width)
assert(CCLayerColor:node():getOpacity() == 0)
ok, err = pcall(CCLayerColor.layerWithColor, CCLayerColor, nil)
assert(not ok and err:find("ccColor4B", 1, true), err)
-- Functions of the bases.
color:setPosition(3, 4)
assert(color:getPositionX() == 3)
color:setIsTouchEnabled(true)
assert(color:getIsTouchEnabled())

-- Gradients: a nil vector falls back to the two-colour form.
local g = CCLayerGradient:layerWithColor(red, blue)
assert(tolua.type(g) == "CCLayerGradient")
assert(g:getVector().x == 0 and g:getVector().y == -1 and g:getIsCompressedInterpolation())
assert(CCLayerGradient:layerWithColor(red, blue, CCPoint(1, 0)):getVector().x == 1)
assert(CCLayerGradient:layerWithColor(red, blue, nil):getVector().y == -1)
g:setStartColor(ccc3(1, 2, 3))
assert(g:getStartColor().b == 3 and g:getColor().b == 3)
g:setEndColor(ccc3(4, 5, 6))
assert(g:getEndColor().r == 4)
g:setStartOpacity(10)
g:setEndOpacity(20)
assert(g:getStartOpacity() == 10 and g:getEndOpacity() == 20 and g:getOpacity() == 255)
g:setVector(CCPoint(0, 1))
assert(g:getVector().y == 1)
g:setIsCompressedInterpolation(false)
assert(not g:getIsCompressedInterpolation())
ok, err = pcall(g.setVector, g, nil)
assert(not ok and err:find("CCPoint", 1, true), err)
assert(tolua.type(CCLayerGradient:node()) == "CCLayerGradient")

-- Multiplex: one layer shown at a time.
local a, b = CCLayer:node(), CCLayer:node()
local m = CCLayerMultiplex:layerWithLayer(a)
m:addLayer(b)
assert(not pcall(m.addLayer, m, CCNode:node()), "not a layer: refused")
assert(a:getParent() == m and b:getParent() == nil)
m:switchTo(1)
assert(b:getParent() == m and a:getParent() == nil)
m:switchTo(-1)  -- an unsigned index: 0
assert(a:getParent() == m and m:getChildrenCount() == 1)
m:switchToAndReleaseMe(2)
assert(m:getChildrenCount() == 0)

-- Flags.
local layer = CCLayer:node()
assert(not layer:getIsTouchEnabled() and not layer:getIsAccelerometerEnabled())
layer:setIsAccelerometerEnabled(true)
layer:setIsKeypadEnabled(1)
assert(layer:getIsAccelerometerEnabled() and layer:getIsKeypadEnabled())

-- A replaced touch handler is released: nothing keeps its function alive.
local weak = setmetatable({}, {__mode = "k"})
do
  local first = function() end
  weak[first] = true
  layer:registerScriptTouchHandler(first)
end
layer:registerScriptTouchHandler(function() return true end, false, -5, true)
assert(CCTOUCHBEGAN == 0 and CCTOUCHMOVED == 1 and CCTOUCHENDED == 2 and CCTOUCHCANCELLED == 3)
stepFrames(1)
collectgarbage("collect")
assert(next(weak) == nil, "the replaced handler was released")

-- The frame's drain destroyed every layer nothing kept: stale references.
ok, err = pcall(g.getOpacity, g)
assert(not ok and err:find("invalid 'self'", 1, true), err)
ok = pcall(CCLayerColor.getOpacity, CCNode:node())
assert(not ok, "a node is never taken as a colour layer")
return true

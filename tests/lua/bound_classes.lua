-- Director, scheduler, node and geometry bindings, driven frame by frame.
local director = CCDirector:sharedDirector()
local scheduler = CCScheduler:sharedScheduler()

-- Geometry values are Lua-owned copies; fields of value type are views.
local p = CCPoint(3, 4)
assert(p.x == 3 and p.y == 4)
local zero = CCPoint(7)
assert(zero.x == 0 and zero.y == 0, "one number falls back to the empty form")
local r = CCRect(1, 2, 3, 4)
local origin = r.origin
origin.x = 10
assert(r.origin.x == 10 and r.size.width == 3, "a view writes its parent, which keeps its class")
assert(CCRect:CCRectContainsPoint(CCRectMake(0, 0, 10, 10), CCPointMake(5, 5)))
local c = ccc3(300, -1, 2.9)
assert(c.r == 44 and c.g == 255 and c.b == 2)
assert(tolua.type(ccc4f(255, 0, 0, 128)) == "ccColor4B" and ccc4f(255, 0, 0, 128).a == 128)
local hit, s, t = ccpLineIntersect(CCPoint(0, 0), CCPoint(0, 0), CCPoint(1, 1), CCPoint(2, 2))
assert(hit == false and s == 0 and t == 0)
assert(CCAffineTransform().a == 0 and CCAffineTransformMakeIdentity().a == 1)
local ok, err = pcall(ccpAdd, nil, CCPoint(1, 1))
assert(not ok and err:find("CCPoint expected", 1, true), err)
CCLuaLog("100% plain text, %s %d never read as a format")

-- Director.
local size = director:getWinSize()
assert(size.width == 320 and size.height == 480)
size.width = 1
assert(director:getWinSize().width == 320, "getWinSize returns a copy")
assert(director:getContentScaleFactor() == 2 and director:isRetinaDisplay())
local found, name = CCConfiguration:sharedConfiguration():checkForGLExtension("GL_NOT_AN_EXTENSION")
assert(found == false and name == "GL_NOT_AN_EXTENSION")

-- Node tree, fields through accessors, overload choice and extra results.
local scene = CCScene:node()
local parent = CCNode:node()
local child = CCNode:node()
child:setTag(7)
parent:addChild(child, 3)
assert(child.zOrder == 3 and child.tag == 7)
parent:addChild(CCNode:node(), "not a number")
assert(parent:getChildrenCount() == 2)
parent:setPosition(CCPoint(5, 5))
local x, y = parent:getPosition()
assert(x == 0 and y == 0, "setPosition has only the two-number form")
parent.x = 12
assert(parent:getPositionX() == 12 and parent:getPositionLua().x == 12)
parent.zOrder = 5
assert(parent:getZOrder() == 0 and parent.zOrder == 5, "a read-only field stores on the Lua value")
parent.anchorPoint.x = 0.25
assert(parent:getAnchorPoint().x == 0.25)
parent:setAlpha(0.1)
assert(parent:getAlpha() ~= 0.1 and math.abs(parent:getAlpha() - 0.1) < 1e-7)
assert(parent:getChildByTag(7) == child)
scene:addChild(parent)
if director:getRunningScene() then director:replaceScene(scene) else director:runWithScene(scene) end

-- Enter and exit reach the node's script handler.
local events = {}
child:registerScriptHandler(function(event) events[#events + 1] = event end)
stepFrames(2)
assert(events[1] == kCCNodeOnEnter, "entered the running scene")

-- Scheduled script functions get the frame time.
local ticks, total = 0, 0
local first = scheduler:scheduleScriptFunc(function(dt) ticks = ticks + 1; total = total + dt end, 0, false)
local second = scheduler:scheduleScriptFunc(function() end, 1, true)
assert(second > first)
stepFrames(3)
assert(ticks >= 2 and total > 0, "ticks " .. ticks)
scheduler:unscheduleScriptEntry(first)
scheduler:unscheduleScriptEntry(second)
local before = ticks
stepFrames(2)
assert(ticks == before, "unscheduled")
scheduler:setTimeScale(0.1)
assert(scheduler:getTimeScale() ~= 0.1 and math.abs(scheduler:getTimeScale() - 0.1) < 1e-7)
scheduler:setTimeScale(1)

-- A stale reference reads as null: calls raise instead of reaching memory.
local orphan = CCNode:node()
local view = orphan.contentSize
stepFrames(1)  -- the frame's pool drain destroys the unowned node
local ok2, err2 = pcall(orphan.getTag, orphan)
assert(not ok2 and err2:find("invalid 'self'", 1, true), err2)
local ok3 = pcall(function() return view.width end)
assert(not ok3, "a view of a destroyed node reads as null")
ok2 = pcall(CCNode.getTag, nil)
assert(not ok2)
ok2 = pcall(CCNode.getTag, CCPoint(1, 2))
assert(not ok2, "a value of another class is never taken as self")

-- A subclass value is taken where its base is declared, call after call; a
-- base value is never taken as the subclass, before or after; nor a value
-- of another class as the base once a subclass value was taken.
local plain = CCNode:node()
local sprite = CCSprite:spriteWithTexture(nil, CCRect(0, 0, 8, 8))
local flipped = pcall(CCSprite.setFlipX, plain, true)
assert(not flipped, "a base value is not a sprite")
for i = 1, 3 do
  sprite:setPosition(i, 2 * i)
  plain:addChild(sprite, 0, i)
  assert(sprite:getPositionX() == i and plain:getChildByTag(i):getTag() == i)
  plain:removeChild(sprite, false)
end
local flipped2, err4 = pcall(CCSprite.setFlipX, plain, true)
assert(not flipped2 and err4:find("not of this class", 1, true), err4)
assert(not pcall(CCNode.setPosition, CCPoint(1, 2), 1, 2))
assert(not pcall(plain.addChild, plain, CCPoint(1, 2)))

-- Removing the child from the running scene runs its exit handler.
parent:removeChild(child, true)
assert(events[#events] == kCCNodeOnExit)
child:unregisterScriptHandler()
return true

-- Mends reached through the bindings.
local director = CCDirector:sharedDirector()

-- An orientation outside 0 to 3 is stored as given; conversions answer the
-- zero point.
director:setDeviceOrientation(7)
assert(director:getDeviceOrientation() == 7)
local p = director:convertToGL(CCPoint(10, 20))
assert(p.x == 0 and p.y == 0)
stepFrames(1)
director:setDeviceOrientation(kCCDeviceOrientationPortrait)
assert(director:getDeviceOrientation() == 0)

-- Animation intervals that are no time are refused; huge ones are held.
local interval = director:getAnimationInterval()
director:setAnimationInterval(0 / 0)
director:setAnimationInterval(math.huge)
director:setAnimationInterval(-1)
assert(director:getAnimationInterval() == interval)
director:setAnimationInterval(1e300)
director:setAnimationInterval(interval)
stepFrames(1)

-- An array emptied by removing its own elements.
local array = CCArray:array()
for _ = 1, 5 do array:addObject(CCNode:node()) end
array:removeObjectsInArray(array)
assert(array:count() == 0)
return true

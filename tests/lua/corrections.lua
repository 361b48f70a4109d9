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

-- Only a text passed by a non-constant reference comes back as a further
-- result: the number of results of each call (the user-defaults texts in
-- tilemaps_and_defaults.lua).
local dictionary = testhost.newDictionary()
local resultCounts = {
  {"setObject", 1, function() return dictionary:setObject(CCNode:node(), "k") end},
  {"objectForKey", 1, function() return dictionary:objectForKey("k") end},
  {"next (key handed back)", 2, function() dictionary:begin(); return dictionary:next("") end},
  {"removeObjectForKey", 0, function() return dictionary:removeObjectForKey("k") end},
  {"gerVLEvent with a text", 1, function() return VLEvent:gerVLEvent(7, "x") end},
}
for _, case in ipairs(resultCounts) do
  local n = select("#", case[3]())
  assert(n == case[2], case[1] .. " gave " .. n .. " results")
end

-- A dictionary copy is the script's own: one reference, which it gives up.
dictionary:setObject(CCNode:node(), "k")
local copy = CCMutableDictionary_std__string_CCObject__:dictionaryWithDictionary(dictionary)
assert(copy:count() == 1 and copy:retainCount() == 1)
copy:release()
stepFrames(1)
assert(testhost.isNull(copy), "the released copy is destroyed")

-- The render texture reads into an image, and answers false without one.
local texture = CCRenderTexture:renderTextureWithWidthAndHeight(4, 4)
assert(texture:getUIImageFromBuffer(nil, 0, 0, 0, 0) == false)
stepFrames(1)
return true

-- Object arguments to which nil means something: the call takes nil and does
-- what that nil stands for, instead of raising. (A destroyed object or a value
-- of another class still raises: object_arguments.lua walks those.)
local function count(array) return array:count() end

local cases = {
  {"CCArray takes no nil element and contains none", function()
    local array = CCArray:array()
    array:addObject(CCNode:node())
    array:addObject(nil)
    array:insertObject(nil, 0)
    array:addObjectsFromArray(nil)
    array:removeObjectsInArray(nil)
    return count(array) == 1 and array:containsObject(nil) == false
  end},
  {"CCArray:arrayWithArray of nil is nil", function()
    return CCArray:arrayWithArray(nil) == nil and count(CCArray:arrayWithArray(CCArray:array())) == 0
  end},
  {"the array template takes no nil element and contains none", function()
    local array = CCMutableArray_CCObject__:new_local()
    array:addObject(CCNode:node())
    array:addObject(nil)
    array:insertObjectAtIndex(nil, 0)
    array:addObjectsFromArray(nil)
    array:removeObjectsInArray(nil)
    return count(array) == 1 and array:containsObject(nil) == false
  end},
  {"the array template's arrayWithArray of nil is an empty array", function()
    local copy = CCMutableArray_CCObject__:arrayWithArray(nil)
    return copy ~= nil and count(copy) == 0
  end},
  {"replacing an element with nil leaves an empty slot", function()
    local array = CCMutableArray_CCObject__:new_local()
    array:addObject(CCNode:node())
    array:replaceObjectAtIndex(0, nil)
    return count(array) == 1 and array:getObjectAtIndex(0) == nil
  end},
  {"placeTile with a nil tile does nothing", function()
    CCShuffleTiles:actionWithSeed(1, ccg(2, 2), 1):placeTile(ccg(0, 0), nil)
    return true
  end},
  {"the dispatcher registry answers nil with nothing", function()
    local center = VLObjectEventDispathcerCenter:instance()
    return center:getEventDispatcherByNode(nil) == nil and center:createOrGetEventDispatcherByNode(nil) == nil and
           center:haveEventDispatcherByNode(nil) == false
  end},
  {"a dispatcher made with a nil owner owns itself", function()
    local dispatcher = VLBaseEventDispatcher:new(nil)
    local alive = not dispatcher:isDelegateTargetDead()
    dispatcher:release()
    return alive
  end},
  {"an object event of nil carries nil", function()
    local event = VLEvent:gerVLEvent(7, nil)
    return tolua.type(event) == "VLEvent" and tolua.cast(event, "VLEventVLCObject").pCCObject == nil
  end},
  {"setScissorMaskNode(nil) clears the mask node", function()
    local node, mask = VLBaseNode:node(), CCNode:node()
    node:setScissorMaskNode(mask)
    local set = node:getScissorMaskNode() == mask
    node:setScissorMaskNode(nil)
    return set and node:getScissorMaskNode() == nil
  end},
  {"setPBgNodeForTouchHit(nil) clears the background node", function()
    local scroller, background = VLHorSingleRowScroller:node(0, 3), CCNode:node()
    scroller:setPBgNodeForTouchHit(background)
    local set = scroller:getPBgNodeForTouchHit() == background
    scroller:setPBgNodeForTouchHit(nil)
    return set and scroller:getPBgNodeForTouchHit() == nil
  end},
  {"a stack view ignores the removal of nil", function()
    local views = CCArray:array()
    views:addObject(CCNode:node())
    views:addObject(CCNode:node())
    local stack = VLStackView:node(CCNode:node(), views, 1)
    stack:removeElement(nil)
    return stack:getViews():count() == 2 and stack:getCurrentShowIndex() == 1
  end},
  {"a tab control ignores the removal of nil", function()
    local tabs = VLTabControl:node()
    tabs:removeElement(nil)
    return tabs:getCurrentIndex() == -1
  end},
}

local failed = {}
for _, case in ipairs(cases) do
  local ok, result = pcall(case[2])
  if not (ok and result == true) then failed[#failed + 1] = case[1] .. ": " .. tostring(result) end
end
stepFrames(1)
assert(#failed == 0, table.concat(failed, "\n"))
return true

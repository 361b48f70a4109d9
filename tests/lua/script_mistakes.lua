-- A script's mistakes end in a Lua error or a refused call (with a log line);
-- none reaches native code in a way that crashes the shell. Each case runs
-- under the sanitizers; "raises" cases must fail, the others must run and
-- leave the objects sound, which the case itself checks.
local function raises(f) return function() assert(not pcall(f), "expected a script error") end end

local cases = {
  -- Reference counts: only the script's own references can be given up.
  {"release of a node from node()", function()
    local parent = CCNode:node()
    parent:retain()
    local child = CCNode:node()
    parent:addChild(child)
    child:release()
    child:autorelease()
    stepFrames(1)
    assert(child:getParent() == parent and child:retainCount() == 1)
    parent:release()
  end},
  {"release of the shared director and configuration", function()
    CCDirector:sharedDirector():release()
    CCDirector:sharedDirector():autorelease()
    CCConfiguration:sharedConfiguration():release()
    stepFrames(1)
    assert(CCDirector:sharedDirector():getWinSize().width > 0)
    assert(CCConfiguration:sharedConfiguration():getMaxTextureSize() > 0)
  end},
  {"one release more than retains", function()
    local node = CCNode:node()
    node:retain()
    node:release()
    node:release()
    assert(node:retainCount() == 1)
    stepFrames(1)
  end},
  {"references from new and copy are the script's", function()
    local array = CCMutableArray_CCObject__:new()
    array:addObject(CCNode:node())
    local copy = array:copy()
    assert(copy:count() == 1)
    copy:release()
    array:autorelease()
    array:release()
    stepFrames(1)
  end},
  {"collector of an engine object called by hand", function()
    local node = CCNode:node()
    node:retain()
    local before = node:retainCount()
    rawget(CCMutableArray_CCObject__, ".collector")(node)
    assert(node:retainCount() == before)
    node:release()
  end},

  -- Node links.
  {"addChild of an ancestor", function()
    local a, b, c = CCNode:node(), CCNode:node(), CCNode:node()
    a:addChild(b)
    b:addChild(c)
    c:addChild(a)
    assert(a:getParent() == nil and a:getChildrenCount() == 1)
  end},
  {"setParent to itself or a descendant", function()
    local a, b = CCNode:node(), CCNode:node()
    a:addChild(b)
    a:setParent(a)
    a:setParent(b)
    assert(a:getParent() == nil)
    a:nodeToWorldTransform()
  end},
  {"a parent set by a script and then destroyed", function()
    local child = CCNode:node()
    child:retain()
    child:setParent(CCNode:node())
    stepFrames(1)
    assert(child:getParent() == nil)
    child:nodeToWorldTransform()
    child:removeFromParentAndCleanup(true)
    child:release()
  end},

  -- Null and foreign values.
  {"convertTouchToNodeSpace(nil)", raises(function() CCNode:node():convertTouchToNodeSpace(nil) end)},
  {"convertTouchToNodeSpaceAR(nil)", raises(function() CCNode:node():convertTouchToNodeSpaceAR(nil) end)},
  {"a proxy as self", raises(function() CCNode.getTag(newproxy(true)) end)},
  {"a proxy with a class's metatable", raises(function()
    CCNode.getTag(debug.setmetatable(newproxy(), getmetatable(CCNode:node())))
  end)},
  {"a table whose instance is a proxy", raises(function()
    CCNode.getTag({[".c_instance"] = newproxy(true)})
  end)},
  {"a proxy as an argument", raises(function() CCNode:node():addChild(newproxy(true)) end)},
  {"collector of a value called by hand", function()
    local point = CCPoint(1, 2)
    rawget(CCPoint, ".collector")(point)
    assert(not pcall(function() return point.x end), "the freed value reads as null")
    getmetatable(point).__gc(point)
    local node = CCNode:node()
    local anchor = node.anchorPoint
    rawget(CCPoint, ".collector")(anchor)
    assert(node.anchorPoint.x == anchor.x, "a view is not the script's to free")
    collectgarbage()
  end},

  -- Sizes.
  {"a capacity past memory", function()
    assert(CCArray:arrayWithCapacity(4294967295) == nil)
    local array = CCMutableArray_CCObject__:new_local(4294967295)
    array:insertObjectAtIndex(CCNode:node(), 4294967295)
    assert(array:count() == 1)
  end},
  {"iterators are freed as they were made", function()
    local array = CCMutableArray_CCObject__:new_local()
    local first, last, rfirst = array:begin(), array:endToLua(), array:rbegin()
    first, last, rfirst = nil, nil, nil
    collectgarbage()
  end},

  -- Databases.
  {"an exec callback that closes its database", function()
    local db = sqlite3.open_memory()
    db:exec("CREATE TABLE t (x); INSERT INTO t VALUES (1)")
    assert(db:exec("SELECT x FROM t", function() db:close() return 0 end) == sqlite3.ABORT)
    assert(db:close() == sqlite3.OK)
  end},
}

for _, case in ipairs(cases) do
  local ok, err = pcall(case[2])
  assert(ok, case[1] .. ": " .. tostring(err))
end
collectgarbage()
stepFrames(1)
return true

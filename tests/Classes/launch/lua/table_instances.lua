-- A table that stands for an engine object (tolua.inherit sets its
-- ".c_instance") is accepted wherever an object is read, one-form functions
-- included.
local node = CCNode:node()
local standIn = {}
tolua.inherit(standIn, node)
assert(rawget(standIn, ".c_instance") == node)

-- As self.
CCNode.setTag(standIn, 9)
assert(node:getTag() == 9 and CCNode.getTag(standIn) == 9)

-- As an object argument.
local parent = CCNode:node()
parent:addChild(standIn)
assert(node:getParent() == parent)
parent:reorderChild(standIn, 4)
assert(node.zOrder == 4)
parent:removeChild(standIn, true)
assert(node:getParent() == nil)

-- A table without an instance is still no object.
local ok, err = pcall(CCNode.setTag, {}, 1)
assert(not ok and err:find("invalid 'self'", 1, true), err)
parent:addChild(node)
ok, err = pcall(parent.removeChild, parent, {}, true)
assert(not ok and err:find("CCNode expected, got table", 1, true), err)
assert(node:getParent() == parent, "a plain table is refused")
return true

-- A script reference to a destroyed engine object reads as null, and the
-- host's registry tables forget the object's Lua id.
local registry = debug.getregistry()
local ptrs, types = registry.toluafix_refid_ptr_mapping, registry.toluafix_refid_type_mapping

local node = testhost.newObject("TestNode")
local id = testhost.luaId(node)
assert(id > 0)
assert(type(ptrs[id]) == "userdata" and types[id] == "TestNode")
assert(node:retainCount() == 1)

-- Kept alive by a retain across a drain, destroyed after the release.
node:retain()
testhost.drain()
assert(not testhost.isNull(node) and node:retainCount() == 1)
node:release()
testhost.drain()
assert(testhost.isNull(node), "the held user datum now reads as null")
assert(ptrs[id] == nil and types[id] == nil)

-- Calling through the stale reference raises a Lua error, never reaches memory.
local ok, err = pcall(node.retainCount, node)
assert(not ok and err:find("invalid 'self'", 1, true))

-- A new object never inherits the old user datum.
local other = testhost.newObject("CCObject")
assert(other ~= node and not testhost.isNull(other))
assert(testhost.luaId(other) ~= id)
return true

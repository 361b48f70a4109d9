-- Framework (target id, function id) pairs come from the scripts' own globals.
local registered = {}
local nextId = 0
local function register(value)
  nextId = nextId + 1
  registered[nextId] = value
  return nextId
end
registerVLLuaFunction = register
registerVLLuaFunctionTarget = register
registerVLLuaEvent = register

local f = function() end
local a, b = testhost.functionId(f), testhost.functionId(f)
assert(a ~= b and registered[a] == f and registered[b] == f, "the same function registers twice")
assert(testhost.functionId("not a function") == 0)
assert(nextId == 2, "a non-function calls nothing")

assert(testhost.targetId(5) == 1000 and testhost.targetId("17") == 1000)
assert(nextId == 2, "a number target calls nothing")
local t = {}
assert(testhost.targetId(t) == 3 and registered[3] == t)
assert(testhost.targetId(nil) == 4)
assert(testhost.eventId("ev") == 5 and registered[5] == "ev")

-- Errors from the globals surface as Lua errors in the calling script.
registerVLLuaFunction = function() error("inner detail") end
local ok, err = pcall(testhost.functionId, f)
assert(not ok and err:find("error running function `registerVLLuaFunction': ", 1, true))
assert(not err:find("inner detail", 1, true))
registerVLLuaFunction = function() return "seven" end
ok, err = pcall(testhost.functionId, f)
assert(not ok and err:find("function `registerVLLuaFunction' must return a number", 1, true))
registerVLLuaFunctionTarget = nil
ok, err = pcall(testhost.targetId, {})
assert(not ok and err:find("error running function `registerVLLuaFunctionTarget': ", 1, true))
registerVLLuaFunction = register
registerVLLuaFunctionTarget = register
return true

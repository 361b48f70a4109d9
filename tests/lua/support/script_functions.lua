-- Stands in for the game's own function registry: the shell registers
-- script functions and targets by id and calls them back through
-- commonFuncCallForTolua (target 1000 is "no target").
local registered = {}
local nextId = 0
local function register(value)
  nextId = nextId + 1
  registered[nextId] = value
  return nextId
end
registerVLLuaFunction = register
registerVLLuaFunctionTarget = register
unRegisterVLLuaFunction = function(id) registered[id] = nil return 0 end
unRegisterVLLuaFunctionTarget = function(id) registered[id] = nil return 0 end
commonFuncCallForTolua = function(target, id, ...)
  local f = registered[id]
  if not f then return end
  if target == 1000 then return f(...) end
  return f(registered[target], ...)
end
return registered

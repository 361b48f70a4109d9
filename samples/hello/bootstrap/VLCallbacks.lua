-- The globals through which the framework names script functions: each
-- target, function or event value gets an id, and the framework calls back
-- with (target id, function id, ...). Target id 1000 means no target.
local values = {}
local nextId = 0

local function register(value)
  nextId = nextId + 1
  values[nextId] = value
  return nextId
end

local function release(id)
  values[id] = nil
  return 0
end

local function call(targetId, functionId, ...)
  local f = values[functionId]
  if type(f) ~= "function" then return end
  if targetId == 1000 then return f(...) end
  return f(values[targetId], ...)
end

registerVLLuaFunction = register
registerVLLuaFunctionTarget = register
registerVLLuaEvent = register
unRegisterVLLuaFunction = release
unRegisterVLLuaFunctionTarget = release
unRegisterVLLuaEvent = release
commonFuncCallForTolua = call
-- The framework reads a number back from an event's listener: one that
-- returns nothing, or one already released, answers 0.
local function dispatch(targetId, functionId, ...)
  return (call(targetId, functionId, ...)) or 0
end
dispatchVLLuaFunctionVlEvent = dispatch
dispatchVLLuaFunctionLuaEvent = function(targetId, functionId, eventId)
  return dispatch(targetId, functionId, values[eventId])
end
-- A number text node with a script formatter asks it for the text of a
-- number; a released formatter, or one that answers no text, leaves it empty.
vlNumToStrConvertFunc = function(targetId, functionId, number)
  local text = call(targetId, functionId, number)
  if type(text) == "string" or type(text) == "number" then return text end
  return nil
end

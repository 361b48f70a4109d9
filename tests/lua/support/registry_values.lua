-- What the registry-wide script tests share: the generated list of bound
-- classes and calls (LuaCrane2dArguments.lua, written beside the bindings, so
-- classes bound later are covered without a change here) and live values of
-- any bound type.
local shapes = dofile(BUILD_DIR .. "/Classes/LuaCrane2dArguments.lua")
local classes = shapes.classes
local byLuaName = {}
for t, c in pairs(classes) do byLuaName[c.lname] = t end

local function derives(t, base)
  local seen = 0
  while t and t ~= "" and seen < 64 do
    if t == base then return true end
    t = classes[t] and classes[t].base
    seen = seen + 1
  end
  return false
end

-- Live values of a type: those made by hand here, else engine objects from
-- the class's own factory (or a derived class's), else `new_local`.
local values = {
  CCLayerMultiplex = function() return CCLayerMultiplex:layerWithLayer(CCLayer:node()) end,
  VLStackView = function() return VLStackView:node(CCNode:node(), CCArray:array(), 0) end,
  VLViewNavController = function()
    return VLViewNavController:node(CCNode:node(), CCArray:array(), CCArray:array(), 0, false)
  end,
  CCPoint = function() return CCPoint(0, 0) end,
  CCSize = function() return CCSize(0, 0) end,
  CCRect = function() return CCRect(0, 0, 0, 0) end,
  CCAffineTransform = function() return CCAffineTransformMakeIdentity() end,
  ccColor3B = function() return ccc3(0, 0, 0) end,
  ccColor4B = function() return ccc4f(0, 0, 0, 0) end,
  ccColor4F = function() return ccc4FFromccc3B(ccc3(0, 0, 0)) end,
  ccGridSize = function() return ccg(0, 0) end,
  ccBlendFunc = function() return ccBlendFunc() end,
}
local function make(t)
  local c = classes[t]
  if values[t] then return values[t]() end
  if c and c.maker then return _G[c.lname][c.maker](_G[c.lname]) end
  if c and rawget(_G[c.lname], "new_local") then return _G[c.lname]:new_local() end
  local derived = {}
  for other, d in pairs(classes) do
    if d.maker and derives(other, t) then derived[#derived + 1] = other end
  end
  table.sort(derived)
  return derived[1] and make(derived[1])
end

-- Bound classes by Lua name, sorted, for tables walked in a fixed order.
local function luaNames()
  local names = {}
  for name in pairs(byLuaName) do names[#names + 1] = name end
  table.sort(names)
  return names
end

return {shapes = shapes, classes = classes, byLuaName = byLuaName, derives = derives, make = make,
        luaNames = luaNames}

-- Every object argument of every bound function, as the generator lists them
-- (LuaCrane2dArguments.lua): given nil, a destroyed object, a value of another
-- class or a foreign user datum, the call raises a script error (an argument
-- declared nullable takes nil and a destroyed object as null, nothing else)
-- and never reaches native code with the wrong value.
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
local values = dofile(here .. "support/registry_values.lua")
local shapes, classes, byLuaName = values.shapes, values.classes, values.byLuaName
local derives, make = values.derives, values.make

local plain = {number = 0, string = "", boolean = false, ["function"] = function() end}
local foreignCandidates = {
  {"CCArray", function() return CCArray:array() end},
  {"CCNode", function() return CCNode:node() end},
  {"CCPoint", function() return CCPoint(1, 2) end},
}
local function foreignFor(t)
  for _, candidate in ipairs(foreignCandidates) do
    if not derives(candidate[1], t) then return candidate[2]() end
  end
end

local forms = {}
for _, call in ipairs(shapes.calls) do
  local key = call.class .. ":" .. call.name
  forms[key] = (forms[key] or 0) + 1
end

-- Objects made now and destroyed by the next pool drain, one per type.
local doomed = {}
for _, call in ipairs(shapes.calls) do
  for _, arg in ipairs(call.args) do
    if arg[1] == "object" and doomed[arg[2]] == nil then doomed[arg[2]] = make(arg[2]) or false end
  end
end
stepFrames(1)
for t, value in pairs(doomed) do
  if value and pcall(CCObject.retainCount, value) then doomed[t] = false end  -- never freed
end

local checked, skipped = 0, {}
local function skip(what)
  if not skipped[what] then skipped[what] = true; skipped[#skipped + 1] = what end
end
local function run(call, position, badName, bad)
  local key = call.class .. ":" .. call.name
  local args, n = {}, 0
  local function add(v) n = n + 1; args[n] = v end
  local owner = call.class ~= "" and _G[call.class] or _G
  local fn = owner[call.name]
  if call.class ~= "" then
    if call.static then add(owner) else add(make(byLuaName[call.class])) end
    if args[1] == nil then return skip(key .. " (no self)") end
  end
  for i, arg in ipairs(call.args) do
    if i == position then
      add(bad)
    elseif arg[1] == "object" or arg[1] == "value" then
      local v = make(arg[2])
      if v == nil then return skip(key .. " (no " .. arg[2] .. ")") end
      add(v)
    else
      add(plain[arg[1]])
    end
  end
  local ok, err = pcall(fn, unpack(args, 1, n))
  checked = checked + 1
  if forms[key] > 1 then return end  -- another form may take the call
  local arg = call.args[position]
  if arg[4] and (badName == "nil" or badName == "destroyed") then
    assert(ok, key .. " with " .. badName .. " for a nullable argument: " .. tostring(err))
  else
    assert(not ok and tostring(err):find("invalid argument #", 1, true),
           key .. " took " .. badName .. " as " .. arg[2] .. ": " .. tostring(err))
  end
end

for _, call in ipairs(shapes.calls) do
  for position, arg in ipairs(call.args) do
    if arg[1] == "object" then
      run(call, position, "nil", nil)
      run(call, position, "foreign", foreignFor(arg[2]))
      run(call, position, "proxy", newproxy(true))
      run(call, position, "table", {})
      if doomed[arg[2]] then run(call, position, "destroyed", doomed[arg[2]]) end
    end
  end
end
assert(checked > 100, "the argument list covers the packages: " .. checked)
if #skipped > 0 then print("object arguments not reached: " .. table.concat(skipped, ", ")) end
return true

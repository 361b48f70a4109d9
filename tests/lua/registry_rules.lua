-- Rules that hold across the whole registry, walked over every bound class
-- and call the generator lists, so classes bound later are covered too:
-- `delete`, collectors, views and index guards.
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
local values = dofile(here .. "support/registry_values.lua")
local classes, byLuaName, make = values.classes, values.byLuaName, values.make

local problems = {}
local function problem(text) problems[#problems + 1] = text end
local function isEngineObject(v)
  return type(v) == "userdata" and pcall(function() return v.retainCount end) and v.retainCount ~= nil
end
local function alive(v) return not testhost.isNull(v) end

-- delete: every class that binds one has a case here. A shared instance (or
-- a logger the service keeps) is refused and stays usable; an own value is
-- freed, reads as destroyed, and its collector then does nothing.
-- An engine object something else holds: a pool's array here.
local holders = CCArray:array()
local function heldElsewhere(v)
  holders:addObject(v)
  return v
end
local function stackView() return VLStackView:new(CCNode:node(), CCArray:array(), 0) end
local function navController()
  return VLViewNavController:new(CCNode:node(), CCArray:array(), CCArray:array(), 0, false)
end
local deleteCases = {
  VLScroller = {
    shared = function() return heldElsewhere(VLScroller:new(5, "x")) end,
    own = function() return VLScroller:new(5, "x") end,
    use = function(v) return v:getInertia() end,
  },
  VLStackView = {
    shared = function() return heldElsewhere(stackView()) end,
    own = stackView,
    use = function(v) return v:getCurrentShowIndex() end,
  },
  VLTabControl = {
    shared = function() return heldElsewhere(VLTabControl:new()) end,
    own = function() return VLTabControl:new() end,
    use = function(v) return v:getCurrentIndex() end,
  },
  VLViewNavController = {
    shared = function() return heldElsewhere(navController()) end,
    own = navController,
    use = function(v) return v:getCurrentSelectIndex() end,
  },
  VLMovieClipInfoLib = {
    shared = function() return VLMovieClipInfoLib:instance() end,
    own = function() return VLMovieClipInfoLib:new_local(true) end,
    use = function(v) return v:isSymbolInfoExist("x") end,
  },
  VLTextureInfoLib = {
    shared = function() return VLTextureInfoLib:instance() end,
    own = function() return VLTextureInfoLib:new_local() end,
    use = function(v) return v:haveFrame("x") end,
  },
  VLFileLogger = {
    shared = function() return AppInformation:getInstance():getFileLogger() end,
    own = function() return VLFileLogger:new_local() end,
    use = function(v) return v:getFileName() end,
  },
  VLLogger = {
    shared = function() return tolua.cast(AppInformation:getInstance():getFileLogger(), "VLLogger") end,
    own = function() return tolua.cast(VLFileLogger:new_local(), "VLLogger") end,
    use = function(v) v:setLevel(1) end,
  },
}
local deletes = 0
for _, name in ipairs(values.luaNames()) do
  local class = _G[name]
  if type(class) == "table" and rawget(class, "delete") then
    local case = deleteCases[name]
    if not case then
      problem(name .. " binds delete without a case in registry_rules.lua")
    else
      deletes = deletes + 1
      local shared = case.shared()
      class.delete(shared)
      if not (alive(shared) and pcall(case.use, shared)) then problem(name .. ":delete freed a shared instance") end
      local own = case.own()
      class.delete(own)
      if alive(own) then problem(name .. ":delete left the value live") end
      if pcall(case.use, own) then problem(name .. ": a deleted value still answers") end
      local collector = rawget(class, ".collector")
      if collector then collector(own) end
      if pcall(class.delete, own) then problem(name .. ": a second delete was taken") end
    end
  end
end
assert(deletes == 8, "classes with delete: " .. deletes)
collectgarbage("collect")

-- Collectors of engine classes give up Lua's share only: an object the
-- native side still holds lives on, however often the collector runs.
-- Collectors of values free them once; the value then reads as destroyed.
-- Engine objects registered without their base, so without retain.
local engineWithoutBase = {SocketMessage = true, VLAcceleration = true}
local collected, freed = 0, 0
for _, name in ipairs(values.luaNames()) do
  local class = _G[name]
  local collector = type(class) == "table" and rawget(class, ".collector")
  local newLocal = collector and rawget(class, "new_local")
  local ok, v = false, nil
  if newLocal then ok, v = pcall(newLocal, class) end
  if ok and type(v) == "userdata" then
    if engineWithoutBase[name] then
      -- Lua's share goes once, whatever the number of calls.
      collector(v)
      collector(v)
      collected = collected + 1
    elseif isEngineObject(v) then
      v:retain()
      local before = v:retainCount()
      collector(v)
      collector(v)
      if not alive(v) or v:retainCount() ~= before - 1 then
        problem(name .. ": the collector took more than Lua's share")
      else
        v:release()
        collected = collected + 1
      end
    else
      collector(v)
      if alive(v) then problem(name .. ": a collected value still reads as live") end
      collector(v)
      freed = freed + 1
    end
  end
end
assert(collected >= 3 and freed >= 3, "collectors checked: " .. collected .. " objects, " .. freed .. " values")

-- Views: every field of value type on every class that can be made. A view
-- keeps a Lua-owned parent from collection; a view of an engine object reads
-- as destroyed once the object is, and answers with an error, not memory.
local function fieldsOf(class)
  local names, seen, t = {}, 0, class
  while type(t) == "table" and seen < 64 do
    local get = rawget(t, ".get")
    if type(get) == "table" then
      for field in pairs(get) do
        if type(field) == "string" then names[field] = true end
      end
    end
    t = getmetatable(t)
    seen = seen + 1
  end
  local list = {}
  for field in pairs(names) do list[#list + 1] = field end
  table.sort(list)
  return list
end
local function readAll(view)
  for _, field in ipairs(fieldsOf(getmetatable(view))) do local _ = view[field] end
end
local ownedViews, objectViews = 0, 0
local watched = {}
for _, name in ipairs(values.luaNames()) do
  local ok, parent = pcall(make, byLuaName[name])
  if ok and type(parent) == "userdata" and alive(parent) then
    for _, field in ipairs(fieldsOf(_G[name])) do
      local read, view = pcall(function() return parent[field] end)
      if read and type(view) == "userdata" and not isEngineObject(view) then
        if isEngineObject(parent) then
          watched[#watched + 1] = {name .. "." .. field, parent, view}
        else
          -- The parent is dropped; only the view holds it now.
          local where = name .. "." .. field
          local kept = view
          view, parent = nil, nil
          collectgarbage("collect")
          collectgarbage("collect")
          if not (alive(kept) and pcall(readAll, kept)) then problem(where .. ": the view lost its parent") end
          ownedViews = ownedViews + 1
          ok, parent = pcall(make, byLuaName[name])
          if not ok then break end
        end
      end
    end
  end
end
-- Engine objects made above are autoreleased: the next frame frees those
-- nothing else holds.
for _, w in ipairs(watched) do w[2] = nil end
local views = {}
for _, w in ipairs(watched) do views[#views + 1] = {w[1], w[3]} end
watched = nil
collectgarbage("collect")
stepFrames(1)
for _, v in ipairs(views) do
  local where, view = v[1], v[2]
  if not alive(view) then
    objectViews = objectViews + 1
    if pcall(readAll, view) and #fieldsOf(getmetatable(view)) > 0 then
      problem(where .. ": a view of a destroyed object still reads")
    end
  end
end
assert(ownedViews >= 5, "views of Lua-owned values: " .. ownedViews)
assert(objectViews >= 1, "views of destroyed engine objects: " .. objectViews)

-- Index guards: every call taking an index, a count, a capacity or a key
-- parameter, given indexes out of range, refuses or clamps them (a script
-- error at most). Sanitizers catch any access out of range.
local function indexLike(callName)
  for _, pattern in ipairs({"[Ii]ndex", "Quad", "Param", "ParAt", "Capacity"}) do
    if callName:find(pattern) then return true end
  end
  return false
end
local badIndexes = {-1, -2147483648, 2147483647, 1e300, 0 / 0}
local plain = {string = "", boolean = false}
local guarded = 0
for _, call in ipairs(values.shapes.calls) do
  if call.class ~= "" and indexLike(call.name) then
    for position, arg in ipairs(call.args) do
      if arg[1] == "number" then
        for _, bad in ipairs(badIndexes) do
          local class = _G[call.class]
          local args, n, complete = {}, 0, true
          local function add(v) n = n + 1; args[n] = v end
          if call.static then add(class) else add(make(byLuaName[call.class])) end
          for i, other in ipairs(call.args) do
            if i == position then
              add(bad)
            elseif other[1] == "number" then
              add(0)
            elseif other[1] == "object" or other[1] == "value" then
              local v = make(other[2])
              if v == nil then complete = false end
              add(v)
            else
              add(plain[other[1]])
            end
          end
          if args[1] ~= nil and complete then
            pcall(class[call.name], unpack(args, 1, n))
            guarded = guarded + 1
          end
        end
      end
    end
  end
end
assert(guarded > 100, "index calls checked: " .. guarded)
-- Key lists are read when keys are made: build one from whatever was kept.
local info = AppInformation:getInstance()
info:setValue("enable_asset_encrypt", "1")
decryptFile(BUILD_DIR .. "/Classes/LuaCrane2dArguments.lua")
info:setValue("enable_asset_encrypt", "0")
info:getSignature("text", "key")
stepFrames(1)

assert(#problems == 0, table.concat(problems, "\n"))
return true

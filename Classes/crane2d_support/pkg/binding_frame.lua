-- tolua++ hook file (run with -L before the package is read). It adapts the
-- generated code to the shell's binding frame:
--   * the one-form functions run without type tests (built with TOLUA_RELEASE),
--     yet self is always checked: nil, a destroyed object or a value of another
--     class raises a Lua error naming the class and the function;
--   * value-type arguments that are nil raise the same kind of error, after the
--     declared locals went out of scope (no C++ object is skipped by longjmp);
--   * object arguments of another class read as null;
--   * numbers are converted with range checks (no undefined casts);
--   * engine objects are pushed through the object table, so stale script
--     references read as null; value fields are pushed as views that keep their
--     parent alive and die with it;
--   * collectors of engine objects give up only the script's reference.

-- Field accessors of the engine's classes (Lua field -> getter, setter).
local properties = {
  zOrder = {"getZOrder", "setZOrder"},
  vertexZ = {"getVertexZ", "setVertexZ"},
  rotation = {"getRotation", "setRotation"},
  scale = {"getScale", "setScale"},
  scaleX = {"getScaleX", "setScaleX"},
  scaleY = {"getScaleY", "setScaleY"},
  x = {"getPositionX", "setPositionX"},
  y = {"getPositionY", "setPositionY"},
  skewX = {"getSkewX", "setSkewX"},
  skewY = {"getSkewY", "setSkewY"},
  isVisible = {"getIsVisible", "setIsVisible"},
  anchorPoint = {"getAnchorPoint", "setAnchorPoint"},
  contentSize = {"getContentSize", "setContentSize"},
  tag = {"getTag", "setTag"},
  opacity = {"getOpacity", "setOpacity"},
}

function get_property_methods_hook(ptype, name)
  if ptype == "crane2d" then
    local pair = properties[name]
    if not pair then error("#no accessors known for the field " .. name) end
    return pair[1], pair[2]
  end
end

-- A class that exports a constructor needs a collector, or tolua++ would
-- free `new`ed memory with free(); no `delete` is exported (-D).
local original_requirecollection = classClass.requirecollection
function classClass:requirecollection(t)
  local r = original_requirecollection(self, t)
  if self._new and not self.flags.protected_destructor then
    t[self.type] = "tolua_collect_" .. clean_template(self.type)
    r = true
  end
  return r
end

-- Base of every class, to tell engine objects from plain values.
local bases = {}
local original_class_decltype = classClass.decltype
function classClass:decltype()
  original_class_decltype(self)
  bases[self.type] = self.btype
end

local function is_engine_object(t)
  t = string.gsub(t, "^%s*const%s+", "")
  local seen = 0
  while t and t ~= "" and seen < 64 do
    if t == "CCObject" then return true end
    t = bases[t]
    seen = seen + 1
  end
  return false
end

-- Script functions and framework ids are pseudo types: the argument is read
-- by a conversion of its own and reaches the native side as an integer.
local pseudo = {
  LUA_FUNCTION = {to = "toluafix_ref_function", is = "toluafix_isfunction", ctype = "int"},
  VL_LUA_FUNCTION = {to = "tolua_vl_lua_function", is = "tolua_is_vl_lua_function", ctype = "int"},
  VL_LUA_FUNCTION_TARGET = {to = "tolua_vl_lua_function_target",
                            is = "tolua_is_vl_lua_function_target", ctype = "intptr_t"},
  VL_LUA_EVENT = {to = "tolua_vl_lua_event_arg", is = "tolua_Crane2d_isany", ctype = "int"},
}

local function is_value_type(decl)
  local t = string.gsub(decl.type, "^%s*const%s+", "")
  return not isbasic(t) and not pseudo[t] and (decl.ptr == "&" or decl.ptr == "")
end

-- Functions: remember whether it is static (supcode strips the modifier)
-- and which class and name its errors carry.
local current
local original_supcode = classFunction.supcode
function classFunction:supcode(local_constructor)
  local class = self:inclass()
  current = {
    static = string.find(self.mod, "^%s*static") ~= nil,
    where = (class and (self.parent.lname .. ":") or "") .. self.lname,
    checked = false,
  }
  original_supcode(self, local_constructor)
  current = nil
end

-- Runs after the locals are declared: value arguments must be present.
function pre_call_hook(f)
  if not current then return end
  local class = f:inclass()
  local narg = (class and 2) or 1
  if f.args[1].type ~= "void" then
    local i = 1
    while f.args[i] do
      local arg = f.args[i]
      if is_value_type(arg) then
        if arg.ptr == "" then
          error("#declare " .. arg.type .. " arguments as const references: a by-value one is read before it can be checked")
        end
        output('  if (!' .. arg.name .. ') { tolua_Crane2d_argerror(tolua_S,' .. narg .. ',"' ..
               string.gsub(arg.type, "^%s*const%s+", "") .. '","' .. current.where ..
               '"); goto tolua_Crane2d_raise; }')
        current.checked = true
      end
      if isbasic(arg.type) ~= "state" then narg = narg + 1 end
      i = i + 1
    end
  end
end

-- Closes the locals' block early so the error is raised outside it, then opens
-- an empty block for the generator's closing brace.
function post_call_hook(f)
  if current and current.checked then
    output(' }')
    output(' goto tolua_Crane2d_done;')
    output('tolua_Crane2d_raise:')
    output(' return lua_error(tolua_S);')
    output('tolua_Crane2d_done:')
    output(' {')
  end
end

-- Output is buffered and rewritten when the package is complete.
local real_output
local buffer = {}

function pre_output_hook(package)
  real_output = _OUTPUT
  -- (tolua++ rewrites every vararg in this file, so none is used here.)
  _OUTPUT = {write = function(self, a, b, c)
    buffer[#buffer + 1] = a
    if b then buffer[#buffer + 1] = b end
    if c then buffer[#buffer + 1] = c end
  end}
end

local function rewrite_chunk(chunk, where)
  return (string.gsub(chunk, "self = %(([^%)]-)%*%)%s*tolua_tousertype%(tolua_S,1,0%)", function(cast)
    local t = string.gsub(string.gsub(cast, "^%s*const%s+", ""), "%s+$", "")
    return "self = (" .. cast .. '*) tolua_Crane2d_toself(tolua_S,"' .. t .. '","' .. where .. '")'
  end))
end

-- Splits the output at each function's comment ("/* method: f of class  C */")
-- so that self checks can name the class and the function.
local function rewrite_self(text)
  local out = {}
  local last = 1
  local where = "?"
  local init = 1
  while true do
    local s, e, name, rest = string.find(text, "\n/%* [%a ]-: ?([%w_~]+)(.-) %*/", init)
    if not s then break end
    out[#out + 1] = rewrite_chunk(string.sub(text, last, s - 1), where)
    local _, _, class = string.find(rest, "of class%s+(.+)$")
    where = class and (string.gsub(class, "%s+$", "") .. ":" .. name) or name
    last = s
    init = e + 1
  end
  out[#out + 1] = rewrite_chunk(string.sub(text, last), where)
  return table.concat(out)
end

local function rewrite(text)
  -- Collectors: engine objects are released, values freed; a destroyed
  -- object's value holds null and is skipped.
  text = string.gsub(text, "self = %(([^%)]-)%*%) tolua_tousertype%(tolua_S,1,0%);(%s*)Mtolua_delete%(self%);",
                     "self = (%1*) tolua_Crane2d_collected(tolua_S);%2tolua_Crane2d_destroy(self);")
  text = rewrite_self(text)

  -- Numbers: enumerations first, then every numeric type.
  text = string.gsub(text, "%(%(([%w_:%s]-)%)%s*%(int%)%s*tolua_tonumber%(",
                     "((%1) tolua_Crane2d_tonumber<int>(")
  text = string.gsub(text, "%(%(%s*([%w_:%s]-)%)%s*tolua_tonumber%(", function(t)
    t = string.gsub(t, "%s+$", "")
    return "(tolua_Crane2d_tonumber<" .. t .. ">("
  end)

  -- Pseudo types: script functions and framework ids.
  for name, p in pairs(pseudo) do
    text = string.gsub(text, name .. "%s+([%w_]+)%s*=%s*%*%(%(" .. name .. "%*%)%s*tolua_tousertype%(",
                       p.ctype .. " %1 = (" .. p.to .. "(")
    text = string.gsub(text, "%(tolua_isvaluenil%(tolua_S,(%d+),&tolua_err%) || !tolua_isusertype%(tolua_S,%d+,\"" ..
                       name .. "\",(%d),&tolua_err%)%)", "!" .. p.is .. "(tolua_S,%1,%2,&tolua_err)")
  end

  -- Value fields are written from a present value only.
  text = string.gsub(text, "%*%(%(([%w_:<>%s]-)%*%)%s*tolua_tousertype%(tolua_S,2,0%)%)",
    function(t)
      return "*((" .. t .. '*) tolua_Crane2d_tovalue(tolua_S,2,"' .. t .. '"))'
    end)

  -- Object arguments of another class read as null.
  text = string.gsub(text, "%(%(([%w_:<>%*%s]-)%*%)%s*tolua_tousertype%(tolua_S,(%d+),([^%)]-)%)%)",
    function(cast, narg, def)
      local t = string.gsub(cast, "^%s*const%s+", "")
      t = string.gsub(t, "%s+$", "")
      return "((" .. cast .. "*) tolua_Crane2d_toarg(tolua_S," .. narg .. "," .. def .. ',"' .. cast .. '"))'
    end)
  -- Pushes: engine objects through the object table, fields as views.
  text = string.gsub(text, "tolua_pushusertype%(tolua_S,%(void%*%)tolua_ret,\"([^\"]+)\"%)", function(t)
    if is_engine_object(t) then
      return 'tolua_Crane2d_pushobject(tolua_S,tolua_ret,"' .. t .. '")'
    end
    -- (tolua++ turns a nil replacement into an empty one)
    return 'tolua_pushusertype(tolua_S,(void*)tolua_ret,"' .. t .. '")'
  end)
  text = string.gsub(text, "tolua_pushusertype%(tolua_S,%(void%*%)&", "tolua_Crane2d_pushview(tolua_S,(void*)&")
  -- A second base is a view of its object too: null once the object is gone.
  text = string.gsub(text, "tolua_pushusertype%(tolua_S,%(void%*%)static_cast<",
                     "tolua_Crane2d_pushview(tolua_S,(void*)static_cast<")
  if string.find(text, "pushview(tolua_S,(void*)&tolua_ret", 1, true) then
    error("#a function returns a value by reference; declare it by value so scripts get a copy")
  end

  if string.find(text, "Mtolua_delete", 1, true) then
    error("#a binding would delete an object; only collectors free values")
  end
  return text
end

function post_output_hook(package)
  _OUTPUT = real_output
  local text = rewrite(table.concat(buffer))
  buffer = {}
  _OUTPUT:write(text)
end

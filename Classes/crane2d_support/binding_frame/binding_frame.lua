-- tolua++ hook file (run with -L before the package is read). It adapts the
-- generated code to the shell's binding frame:
--   * the one-form functions run without type tests (built with TOLUA_RELEASE),
--     yet self is always checked: nil, a destroyed object or a value of another
--     class raises a Lua error naming the class and the function;
--   * the overloads' type tests answer class matches already known at once;
--   * object arguments are checked against their class: nil, a destroyed
--     object or a value of another class raises the same kind of error, but
--     an argument declared `tolua_nullable` takes nil, its absence or a
--     destroyed object as null; value-type arguments must be present.
--     Errors are raised after the declared locals went out of scope (no C++
--     object is skipped by longjmp);
--   * only non-constant references come back as further results;
--   * numbers are converted with range checks (no undefined casts);
--   * every pushed pointer goes through tolua_Crane2d_push, which decides by the
--     C++ type whether it is an engine object (object table, so stale script
--     references read as null) or a plain value; value fields are pushed as
--     views that keep their parent alive and die with it;
--   * collectors of engine objects give up only the script's reference;
--   * once every type is registered, their metatables get the lean lookup
--     of LuaClassIndex.h;
--   * the output is split per package ($pfile) into translation units, and a
--     list of every argument shape is written for the bindings' table test.
-- generate_bindings.cmake audits the result: no raw tolua++ conversion or push
-- may remain.

-- Field accessors (tolua_property__crane2d): get<Field> and set<Field> of the
-- class, unless the class names others for the field here ("Class.field").
local accessors = {
  ["CCNode.x"] = {"getPositionX", "setPositionX"},
  ["CCNode.y"] = {"getPositionY", "setPositionY"},
  ["VLLogger.m_level"] = {"getLevel", "setLevel"},
  ["VLFileLogger.m_file_handler"] = {"getFileHandler", "setFileHandler"},
  ["VLFileLogger.m_log_filename"] = {"getFileName", "setLogFileName"},
  ["VLFileLogger.m_enable_fast_flush"] = {"getFastFlush", "setFastFlush"},
}

local field_class
local original_variable_supcode = classVariable.supcode
function classVariable:supcode()
  local class = self:inclass()
  field_class = class and self.parent.lname
  original_variable_supcode(self)
  field_class = nil
end

function get_property_methods_hook(ptype, name)
  if ptype == "crane2d" then
    local pair = accessors[(field_class or "") .. "." .. name]
    if pair then return pair[1], pair[2] end
    local upper = string.upper(string.sub(name, 1, 1)) .. string.sub(name, 2)
    return "get" .. upper, "set" .. upper
  end
end

-- A class that exports a constructor needs a collector, or tolua++ would
-- free `new`ed memory with free(); no `delete` is exported (-D). A class
-- with a `delete` of its own (tolua_outside) has one too.
local function binds_delete(class)
  local i = 1
  while class[i] do
    if class[i].lname == "delete" then return true end
    i = i + 1
  end
  return false
end
local original_requirecollection = classClass.requirecollection
function classClass:requirecollection(t)
  local r = original_requirecollection(self, t)
  if (self._new or binds_delete(self)) and not self.flags.protected_destructor then
    t[self.type] = "tolua_collect_" .. clean_template(self.type)
    r = true
  end
  return r
end


-- An object argument to which nil means something is written
-- `tolua_nullable T* name`; the mark is taken off before tolua++ reads the
-- declaration, so it never reaches the generated code.
local original_declaration = Declaration
function Declaration(s, kind, is_parameter)
  local marks = 0
  if is_parameter then s, marks = string.gsub(s, "^%s*tolua_nullable%s+", "") end
  local d = original_declaration(s, kind, is_parameter)
  if d and marks > 0 then d.nullable = true end
  return d
end

-- tolua++ hands every reference to a number or a text back as a further
-- result; a constant one cannot have changed.
local original_retvalue = classDeclaration.retvalue
function classDeclaration:retvalue()
  if string.find(" " .. self.mod .. " " .. self.type .. " ", "%sconst%s") then return 0 end
  return original_retvalue(self)
end

-- tolua++ splits a declaration into two forms at a default it takes for an
-- object (one written with `&` or a call); a text default is none.
local original_param_object = param_object
function param_object(par)
  if string.find(par, '=%s*"[^"]*"%s*$') then return false end
  return original_param_object(par)
end

-- Classes by native type: Lua name and base, for the argument list.
local classes = {}
local original_class_decltype = classClass.decltype
function classClass:decltype()
  original_class_decltype(self)
  classes[self.type] = {lname = self.lname, base = self.btype}
end

-- Script functions and framework ids are pseudo types: the argument is read
-- by a conversion of its own and reaches the native side as an integer.
local pseudo = {
  LUA_FUNCTION = {to = "toluafix_ref_function", is = "toluafix_isfunction", ctype = "int", kind = "function"},
  VL_LUA_FUNCTION = {to = "tolua_vl_lua_function", is = "tolua_is_vl_lua_function", ctype = "int",
                     kind = "function"},
  VL_LUA_FUNCTION_TARGET = {to = "tolua_vl_lua_function_target",
                            is = "tolua_is_vl_lua_function_target", ctype = "intptr_t", kind = "number"},
  VL_LUA_EVENT = {to = "tolua_vl_lua_event_arg", is = "tolua_Crane2d_isany", ctype = "int", kind = "number"},
}

local function bare(t)
  return (string.gsub(string.gsub(t, "^%s*const%s+", ""), "%s+$", ""))
end

local function is_value_type(decl)
  local t = bare(decl.type)
  return not isbasic(t) and not pseudo[t] and (decl.ptr == "&" or decl.ptr == "")
end

local function is_object(decl)
  local t = bare(decl.type)
  return not isbasic(t) and not pseudo[t] and decl.ptr == "*" and (decl.dim or "") == ""
end

-- What the table test passes at an argument position.
local function arg_kind(decl)
  local t = bare(decl.type)
  if pseudo[t] then return pseudo[t].kind end
  if is_object(decl) then return "object" end
  if is_value_type(decl) then return "value" end
  local basic = isbasic(t)
  if basic == "cppstring" then return "string" end
  return basic or "nil"
end

-- Every bound function's argument shapes, written beside the bindings.
local shapes = {}
local makers = {}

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
    local_constructor = local_constructor,
  }
  if class and current.static and self.args[1].type == "void" and self.ptr == "*" and
     not makers[self.type] and self.type == self.parent.type then
    makers[self.type] = self.lname
  end
  original_supcode(self, local_constructor)
  current = nil
end

local function quote(text)
  return string.format("%q", text)
end

-- Runs after the locals are declared: value arguments must be present and
-- object arguments of their class.
function pre_call_hook(f)
  if not current then return end
  local class = f:inclass()
  local narg = (class and 2) or 1
  local shape = {}
  if f.args[1].type ~= "void" then
    local i = 1
    while f.args[i] do
      local arg = f.args[i]
      local where = '","' .. current.where .. '"'
      if is_value_type(arg) then
        if arg.ptr == "" then
          error("#declare " .. arg.type .. " arguments as const references: a by-value one is read before it can be checked")
        end
        output('  if (!' .. arg.name .. ') { tolua_Crane2d_argerror(tolua_S,' .. narg .. ',"' ..
               bare(arg.type) .. where .. '); goto tolua_Crane2d_raise; }')
        current.checked = true
      elseif is_object(arg) then
        if (arg.def or "") ~= "" then
          error("#" .. current.where .. ": an object argument that takes nil is declared tolua_nullable, without a default")
        end
        output('  if (!' .. arg.name .. ' && tolua_Crane2d_badobject(tolua_S,' .. narg .. ',"' ..
               bare(arg.type) .. where .. ',' .. (arg.nullable and "true" or "false") ..
               ')) goto tolua_Crane2d_raise;')
        current.checked = true
      end
      if isbasic(arg.type) ~= "state" then
        shape[#shape + 1] = "{" .. quote(arg_kind(arg)) .. "," .. quote(bare(arg.type)) .. "," ..
                            tostring((arg.def or "") == "") .. "," .. tostring(arg.nullable == true) .. "}"
        narg = narg + 1
      end
      i = i + 1
    end
  end
  local name = (current.local_constructor and "new_local") or f.lname
  shapes[#shapes + 1] = "{class=" .. quote(class and f.parent.lname or "") .. ",name=" .. quote(name) ..
                        ",form=" .. tonumber(string.sub(f.cname, -2)) ..
                        ",static=" .. tostring(current.static or not class or f.name == "new") ..
                        ",args={" .. table.concat(shape, ",") .. "}}"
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

-- Each $pfile starts with a marker, written where its functions and its
-- registrations begin, so the output can be split per package.
local marker = "/* tolua_Crane2d_package "
local opened
local original_openfile = openfile
function openfile(name, mode)
  opened = name
  return original_openfile(name, mode)
end
local original_prep = prep
function prep(file)
  local text = original_prep(file)
  if not opened then return text end
  local name = string.gsub(string.gsub(opened, "^.*/", ""), "%.pkg$", "")
  opened = nil
  if string.find(name, "[^%w_]") then error("#package file names are letters, digits and _: " .. name) end
  return "\n$<\n" .. marker .. name .. " */\n$>\n" .. text
end

-- The marker is embedded C code, kept in place by the parser; it is written
-- bare into both the functions and the registrations.
local function is_marker(verbatim)
  return string.find(verbatim.line, marker, 1, true) ~= nil
end
local function write_marker(verbatim)
  local _, _, line = string.find(verbatim.line, "(/%*[^\n]-%*/)")
  write("\n" .. line .. "\n")
end
local original_verbatim_supcode = classVerbatim.supcode
function classVerbatim:supcode()
  if is_marker(self) then return write_marker(self) end
  return original_verbatim_supcode(self)
end
local original_verbatim_register = classVerbatim.register
function classVerbatim:register(pre)
  if is_marker(self) then return write_marker(self) end
  return original_verbatim_register(self, pre)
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

-- Functions that hand the script a reference of its own.
local function hands_over(where)
  return string.find(where, ":new$") or string.find(where, ":new_local$") or string.find(where, ":copy$") or
         string.find(where, ":dictionaryWithDictionary$")
end

-- Singletons a purge destroys: self must be the live instance
-- (Classes/crane2d_support/binding_frame/LuaSingletons.h).
local singletons = {CCUserDefault = true, CCNotificationCenter = true}

local function rewrite_chunk(chunk, where)
  if hands_over(where) then
    chunk = string.gsub(chunk, "tolua_pushusertype%(tolua_S,%(void%*%)tolua_ret,", "tolua_Crane2d_pushowned(tolua_S,tolua_ret,")
  end
  return (string.gsub(chunk, "self = %(([^%)]-)%*%)%s*tolua_tousertype%(tolua_S,1,0%)", function(cast)
    local t = bare(cast)
    local self = 'tolua_Crane2d_toself(tolua_S,"' .. t .. '","' .. where .. '")'
    if singletons[t] then
      self = "tolua_Crane2d_toliveself(tolua_S," .. self .. ",tolua_Crane2d_live_" .. t .. '(),"' .. where .. '")'
    end
    return "self = (" .. cast .. "*) " .. self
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
    where = class and (bare(class) .. ":" .. name) or name
    last = s
    init = e + 1
  end
  out[#out + 1] = rewrite_chunk(string.sub(text, last), where)
  return table.concat(out)
end

local function rewrite(text)
  -- The date line would make every generation a change.
  text = string.gsub(text, "\n%*%* Generated automatically by ([^\n]-) on [^\n]*", "\n** Generated by %1.")
  -- Collectors: engine objects are released, values freed; a destroyed
  -- object's value holds null and is skipped.
  text = string.gsub(text, "self = %(([^%)]-)%*%) tolua_tousertype%(tolua_S,1,0%);(%s*)Mtolua_delete%(self%);",
                     "self = (%1*) tolua_Crane2d_collected(tolua_S);%2tolua_Crane2d_destroy(tolua_S,self);")
  text = rewrite_self(text)

  -- Numbers: enumerations first, then every numeric type.
  text = string.gsub(text, "%(%(([%w_:%s]-)%)%s*%(int%)%s*tolua_tonumber%(",
                     "((%1) tolua_Crane2d_tonumber<int>(")
  text = string.gsub(text, "%(%(%s*([%w_:%s]-)%)%s*tolua_tonumber%(", function(t)
    return "(tolua_Crane2d_tonumber<" .. bare(t) .. ">("
  end)

  -- Pseudo types: script functions and framework ids.
  for name, p in pairs(pseudo) do
    text = string.gsub(text, name .. "%s+([%w_]+)%s*=%s*%*%(%(" .. name .. "%*%)%s*tolua_tousertype%(",
                       p.ctype .. " %1 = (" .. p.to .. "(")
    text = string.gsub(text, "%(tolua_isvaluenil%(tolua_S,(%d+),&tolua_err%) || !tolua_isusertype%(tolua_S,%d+,\"" ..
                       name .. "\",(%d),&tolua_err%)%)", "!" .. p.is .. "(tolua_S,%1,%2,&tolua_err)")
  end

  -- The remaining type tests (overloads) answer known class matches at once.
  text = string.gsub(text, "([^%w_])tolua_isusertype%(tolua_S,", "%1tolua_Crane2d_isusertype(tolua_S,")

  -- Value fields are written from a present value only.
  text = string.gsub(text, "%*%(%(([^()]-)%*%)%s*tolua_tousertype%(tolua_S,2,0%)%)", function(t)
    return "*((" .. t .. '*) tolua_Crane2d_tovalue(tolua_S,2,"' .. bare(t) .. '"))'
  end)

  -- Object and value arguments of any type (templates with commas included):
  -- the frame reads them, checking the class.
  text = string.gsub(text, "%(%(([^()]-)%*%)%s*tolua_tousertype(%b())%)", function(cast, args)
    local _, _, narg, def = string.find(args, "^%(tolua_S,(%d+),(.*)%)$")
    if not narg then error("#unexpected conversion: tolua_tousertype" .. args) end
    return "((" .. cast .. "*) tolua_Crane2d_toarg(tolua_S," .. narg .. "," .. def .. ',"' .. bare(cast) .. '"))'
  end)

  -- Pushes: value fields as views, copies as Lua-owned values, every other
  -- pointer as its C++ type says (engine object or plain value).
  if string.find(text, "tolua_pushusertype(tolua_S,(void*)&tolua_ret", 1, true) then
    error("#a function returns a value by reference; declare it by value so scripts get a copy")
  end
  text = string.gsub(text, "tolua_pushusertype%(tolua_S,%(void%*%)&", "tolua_Crane2d_pushview(tolua_S,(void*)&")
  -- A second base is a view of its object too: null once the object is gone.
  text = string.gsub(text, "tolua_pushusertype%(tolua_S,%(void%*%)static_cast<",
                     "tolua_Crane2d_pushview(tolua_S,(void*)static_cast<")
  text = string.gsub(text, "tolua_pushusertype%(tolua_S,tolua_obj,", "tolua_Crane2d_pushcopy(tolua_S,tolua_obj,")
  text = string.gsub(text, "tolua_pushusertype%(tolua_S,%(void%*%)", "tolua_Crane2d_push(tolua_S,")

  if string.find(text, "Mtolua_delete", 1, true) then
    error("#a binding would delete an object; only collectors free values")
  end
  return text
end

-- Cuts the rewritten output into the main unit (types and the opening
-- function) and one unit per package (its collectors, functions and an
-- opening function of its own, called in package order).
local function split(text)
  local open_at = string.find(text, "\nTOLUA_API int tolua_Crane2d_open (lua_State* tolua_S)", 1, true)
  local close_at = string.find(text, "\n tolua_endmodule(tolua_S);\n return 1;\n}", open_at, true)
  if not open_at or not close_at then error("#unexpected layout of the generated bindings") end
  local support, register, tail = string.sub(text, 1, open_at), string.sub(text, open_at + 1, close_at),
                                  string.sub(text, close_at + 1)

  local collectors = {}
  support = string.gsub(support, "\nstatic int (tolua_collect_[%w_]+) %(lua_State%* tolua_S%)\n%b{}\n", function(name)
    return ""
  end)
  for name, body in string.gmatch(text, "\nstatic int (tolua_collect_[%w_]+) (%(lua_State%* tolua_S%)\n%b{}\n)") do
    collectors[name] = "static int " .. name .. " " .. body
  end
  local header_end = string.find(support, "\n/* function to release collected object via destructor */", 1, true) or
                     string.find(support, "\n/* function to register type */", 1, true)
  if not header_end then error("#unexpected layout of the generated bindings") end
  local header = string.sub(support, 1, header_end)

  local function pieces(t)
    local list = {}
    local first = string.find(t, marker, 1, true)
    if not first then return string.sub(t, 1), list end
    local head = string.sub(t, 1, first - 1)
    local at = first
    while at do
      local _, name_end, name = string.find(t, "^/%* tolua_Crane2d_package ([%w_]+) %*/\n?", at)
      local next_at = string.find(t, marker, name_end + 1, true)
      list[#list + 1] = {name = name, body = string.sub(t, name_end + 1, (next_at or 0) - 1)}
      at = next_at
    end
    return head, list
  end
  local support_head, support_parts = pieces(support)
  local register_head, register_parts = pieces(register)
  if #support_parts ~= #register_parts then error("#package markers do not match") end

  local units = {}
  local opens, calls = {}, {}
  local taken = {}
  for i, part in ipairs(support_parts) do
    local reg = register_parts[i].body
    local used = {}
    for name in string.gmatch(reg, "tolua_collect_[%w_]+") do
      if collectors[name] and not used[name] then
        used[name] = true
        taken[name] = true
        used[#used + 1] = collectors[name]
      end
    end
    local fn = "tolua_Crane2d_open_" .. part.name
    units[#units + 1] = {name = part.name, text = header .. "\n#ifdef __cplusplus\n" .. table.concat(used, "\n") ..
      "#endif\n" .. part.body .. "\nvoid " .. fn .. "(lua_State* tolua_S)\n{\n" .. reg .. "}\n"}
    opens[#opens + 1] = "void " .. fn .. "(lua_State* tolua_S);\n"
    calls[#calls + 1] = "  " .. fn .. "(tolua_S);\n"
  end
  -- Types without class (iterators, vectors) get their collector here, or
  -- the run time would free their copies with free().
  local unclassed, settings = {}, {}
  for name, text in pairs(collectors) do
    if not taken[name] then
      local _, _, t = string.find(text, "\n%s*([^\n{]-)%* self = ")
      unclassed[#unclassed + 1] = text
      settings[#settings + 1] = '  tolua_Crane2d_setcollector(tolua_S,"' .. t .. '",' .. name .. ');\n'
    end
  end
  table.sort(unclassed)
  table.sort(settings)
  local main = support_head .. "\n#ifdef __cplusplus\n" .. table.concat(unclassed, "\n") .. "#endif\n" ..
               table.concat(opens) .. register_head .. table.concat(calls) .. table.concat(settings) ..
               "  tolua_Crane2d_installindex(tolua_S);\n" .. tail
  return main, units
end

local function write_file(path, text)
  local file = io.open(path, "w")
  if not file then error("#cannot write " .. path) end
  file:write(text)
  file:close()
end

local function arguments_list()
  local out = {"-- Generated: every bound function's argument shapes.\nreturn {\nclasses = {\n"}
  for t, c in pairs(classes) do
    out[#out + 1] = "  [" .. quote(t) .. "] = {lname=" .. quote(c.lname) .. ",base=" .. quote(c.base or "") ..
                    (makers[t] and (",maker=" .. quote(makers[t])) or "") .. "},\n"
  end
  out[#out + 1] = "},\ncalls = {\n  " .. table.concat(shapes, ",\n  ") .. "\n},\n}\n"
  return table.concat(out)
end

function post_output_hook(package)
  _OUTPUT = real_output
  local main, units = split(rewrite(table.concat(buffer)))
  buffer = {}
  _OUTPUT:write(main)
  local base = string.gsub(flags.o, "%.cpp%.tmp$", "")
  for _, unit in ipairs(units) do
    write_file(base .. "_" .. unit.name .. ".cpp.tmp", unit.text)
  end
  write_file(base .. "Arguments.lua.tmp", arguments_list())
end

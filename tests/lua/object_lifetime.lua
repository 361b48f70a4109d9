-- Hostile lifetimes: values kept past their engine object, handlers kept past
-- their holder, ids released twice. Each ends in nil, a Lua error or a
-- refused call, never in reaching freed memory.
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
dofile(here .. "support/script_functions.lua")
dispatchVLLuaFunctionVlEvent = commonFuncCallForTolua
local scene = dofile(here .. "support/anim_scene.lua")

local hostile = 0
-- A value whose class has functions raises the stale-self error when called.
local function destroyed(value, what, method)
  hostile = hostile + 1
  assert(testhost.isNull(value), what .. " reads as null")
  if not method then return end
  local ok, err = pcall(value[method], value)
  assert(not ok and err:find("invalid 'self'", 1, true), what .. ": " .. tostring(err))
end

-- One engine object reached under several type names, each kept in its own
-- cache of Lua values: all of them read as null once it is destroyed.
local button = VLMovieClipFactory:getButtonByName("btnPlain")
scene:addChild(button)
local mask = button:getColorMaskLayer()
assert(tolua.type(mask) == "crane2d::CCLayerColor")
local children = button:getChildren()
local child
for i = 0, children:count() - 1 do
  local candidate = children:objectAtIndex(i)
  if testhost.luaId(candidate) == testhost.luaId(mask) then child = candidate end
end
assert(child ~= nil and child ~= mask, "the same layer, a second Lua value")
local asLayer = tolua.cast(child, "CCLayerColor")
local asPoint = tolua.cast(child, "CCPoint")  -- another family's cache
button:removeFromParentAndCleanup(true)
button = nil
children = nil
stepFrames(1)
destroyed(mask, "the layer under a type without class")
destroyed(child, "the layer as an array element", "retainCount")
destroyed(asLayer, "the layer cast to its class", "getTag")
destroyed(asPoint, "the layer cast across families")

-- A kept touch event whose target is gone answers nil from every typed getter.
local target = VLMovieClipFactory:getButtonByName("btnPlain")
scene:addChild(target)
local downType = InitStaticInt:getEventTypeFromStr("TOUCH_EVENT_DOWN")
local kept
target:getEventDispatcher():addEventListenerScript(downType, 0, function(event) kept = event return 0 end, -1)
local event = VLTouchEvent(downType)  -- no origin: it would hold the target
target:getEventDispatcher():dispatchEvent(event)
assert(kept ~= nil)
kept = tolua.cast(kept, "VLTouchEvent")
assert(kept:getButtonTarget() == target and kept:getNodeTarget() ~= nil)
target:removeFromParentAndCleanup(true)
target = nil
stepFrames(1)
for _, getter in ipairs({"getNodeTarget", "getSpriteTarget", "getSimpleSpriteTarget", "getMovieClipTarget",
                         "getButtonTarget", "getTextTarget"}) do
  hostile = hostile + 1
  assert(kept[getter](kept) == nil, getter .. " on a gone target")
end

-- Handlers kept by a destroyed node or a dropped timer are released with them.
local function releasedWith(make)
  hostile = hostile + 1
  local watch = setmetatable({}, {__mode = "k"})
  do
    local handler = function() end
    watch[handler] = true
    make(handler)
  end
  stepFrames(1)
  collectgarbage("collect")
  return next(watch) == nil
end
assert(releasedWith(function(f) CCNode:node():registerScriptHandler(f) end), "node's enter/exit handler")
assert(releasedWith(function(f)
  local node = CCNode:node()
  scene:addChild(node)
  node:registerScriptHandler(f)
  node:removeFromParentAndCleanup(true)
end), "handler of a node that ran")
assert(releasedWith(function(f) CCTimer:timerWithScriptHandler(f, 1) end), "script timer's handler")

-- A handler id released twice is refused: later handlers keep their own ids.
hostile = hostile + 1
local first = testhost.ref(function() return 1 end)
testhost.unref(first)
testhost.unref(first)
local a = testhost.ref(function() return 2 end)
local b = testhost.ref(function() return 3 end)
assert(a ~= b, "two live handlers never share an id")
assert(testhost.callHandler(a) == 2 and testhost.callHandler(b) == 3)
testhost.unref(a)
testhost.unref(b)

print(string.format("object_lifetime: %d hostile cases, none ended the process", hostile))
return true

-- Framework bindings: base node, script actions, events and dispatchers, the
-- touch layer, the wall-clock scheduler, the accelerometer and event ids.
local registered, releasedFunctions = {}, {}
local nextId, registrations = 0, 0
local function register(value)
  nextId = nextId + 1
  registrations = registrations + 1
  registered[nextId] = value
  return nextId
end
registerVLLuaFunction = register
registerVLLuaFunctionTarget = register
registerVLLuaEvent = register
unRegisterVLLuaFunction = function(id)
  releasedFunctions[id] = true
  registered[id] = nil
  return 0
end
unRegisterVLLuaFunctionTarget = function(id) registered[id] = nil return 0 end
unRegisterVLLuaEvent = function(id) registered[id] = nil return 0 end
commonFuncCallForTolua = function(target, id, ...)
  local f = registered[id]
  if not f then return end
  if target == 1000 then return f(...) end
  return f(registered[target], ...)
end
dispatchVLLuaFunctionVlEvent = commonFuncCallForTolua

local director = CCDirector:sharedDirector()
local scene = CCScene:node()
if director:getRunningScene() then director:replaceScene(scene) else director:runWithScene(scene) end
stepFrames(2)
local function near(a, b) return math.abs(a - b) < 0.02 end

-- Base node: free fields, the class-wide grey switch, clipping accessors.
local node = VLBaseNode:node()
scene:addChild(node)
assert(tolua.type(node) == "VLBaseNode")
node.intData = 7
node.strData = "seven"
assert(node.intData == 7 and node.strData == "seven")
assert(VLBaseNode.isNotUseRenderGrey == false)
VLBaseNode.isNotUseRenderGrey = true
assert(VLBaseNode:node().isNotUseRenderGrey == true, "seen by every node")
VLBaseNode.isNotUseRenderGrey = false
local rect = CCRect(1, 2, 3, 4)
assert(node:getScissorRect(rect) == false and rect.origin.x == 1)
node:setScissorRect(CCRect(0, 0, 50, 60))
assert(node:getScissorRect(rect) == true and rect.size.height == 60)
assert(not pcall(node.getScissorRect, node), "a rectangle to fill is needed")
node:setHaveScissorRect(false)
assert(node:getHaveScissorRect() == false)
node:setIsGrey(true)
assert(node:getIsGrey() == true)
node:cleanGrey()
assert(tolua.type(node:getEventDispatcher()) == "IVLEventDispatcher")
assert(tolua.type(node:getEventMap()) == "IVLEventMap" and node.getEventMap(node).mapListener == nil)
assert(VLObjectEventDispathcerCenter:instance():haveEventDispatcherByNode(node))
assert(VLBaseNode():getHaveScissorRect() == false, "the class is callable")

-- Script actions: an interval action reports its progress, tweens move alpha.
local progress = {}
local interval = VLLuaIntervalAction:actionWithDuration(1, 0, function(n, p) progress[#progress + 1] = p end)
local alpha = VLAlphaTo:actionWithDuration(1, 0.5)
assert(tolua.type(alpha) == "VLAlphaTo")
node:runAction(interval)
node:runAction(alpha)
stepFrames(31)
assert(progress[1] == 0, "0 at the start")
assert(near(node:getAlpha(), 0.75), "half way at half time: " .. node:getAlpha())
stepFrames(40)
assert(progress[#progress] == 1, "1 at the end")
assert(near(node:getAlpha(), 0.5))
node:runAction(VLColorTo:create(0, ccc4FFromccc4B(ccc4f(255, 0, 0, 255))))
node:runAction(VLColorTo:create(0, 1, 0, 0, 1))

local called = 0
local callId = nextId + 1
node:runAction(VLCalLuaFunc:actionWithLuaFunc(5, function() called = called + 1 end))
stepFrames(3)
assert(called == 1)
assert(releasedFunctions[callId], "the action's function is released with it")

-- Events: the forms of gerVLEvent.
local TYPE = InitStaticInt:getEventTypeFromStr("FRAMEWORK_TEST_EVENT")
assert(TYPE == InitStaticInt:getEventTypeFromStr("FRAMEWORK_TEST_EVENT"))
assert(InitStaticInt:getEventTypeFromStr("TOUCH_EVENT_DOWN") == 10016)
local plain = VLEvent:gerVLEvent(TYPE)
assert(tolua.type(plain) == "VLEvent" and plain.luaEventIndex == 0 and plain.eventType == TYPE)
assert(not plain.isStopAnotherEvent and not plain.isStopstopPropagation and not plain.isStopImmediatePropagation)
assert(plain.pTargert == nil, "no target before dispatch")
local five = tolua.cast(VLEvent:gerVLEvent(TYPE, 5), "VLEventString")
assert(five.stringData == "5")
local object = tolua.cast(VLEvent:gerVLEvent(TYPE, node), "VLEventVLCObject")
assert(object.pCCObject == node)
object.pCCObject = scene
assert(object.pCCObject == scene)
local luaEvent = VLEvent:gerVLEventLuaEvent(TYPE, {payload = 1})
assert(luaEvent.luaEventIndex == nextId)
local owned = VLEventInt(TYPE, 3)
assert(owned.intData == 3)

-- Dispatchers: a number target means no target; a non-function registers nothing.
local dispatcher = VLBaseEventDispatcher:getNewOne()
local seen = {}
dispatcher:addEventListenerScript(TYPE, 0, function(event) seen[#seen + 1] = event end)
local before = registrations
dispatcher:addEventListenerScript(TYPE, 0, "no function")
assert(registrations == before, "a non-function calls no registration")
local event = VLEvent:gerVLEvent(TYPE)
assert(dispatcher:dispatchEvent(event) == true and #seen == 1)
assert(type(event.pTargert) == "userdata", "the target reads as an address")
event.pTargert = "script value"
assert(event.pTargert == "script value", "a write stays on the Lua value")
assert(dispatcher:dispatchEvent(event) == true and #seen == 2, "the native target is untouched")
assert(dispatcher:hasEventListener(TYPE) and not dispatcher:isDelegateTargetDead())

-- The touch layer is one object.
local layer = VLTouchDelegate:instance()
assert(layer == VLTouchDelegate:instance() and tolua.type(layer) == "VLTouchDelegate")
assert(type(layer:init()) == "boolean")
local touchEvent = VLTouchEvent(TYPE, nil, nil, node)
assert(touchEvent:getPOriginTarget() == node and touchEvent:getPTouch() == nil)
local a, b = touchEvent:getTouchLocation(), touchEvent:getTouchLocation()
assert(a ~= b and a.x == b.x and a.y == b.y)

-- Scheduler: 2.9 seconds schedules every 2 seconds of wall time.
local fired = 0
local scheduler = VLScheduler:sharedVLScheduler()
local entry = scheduler:scheduleScriptFunc(function() fired = fired + 1 end, 2.9, true)
stepFrames(60 * 5)
assert(fired == 2, "fired " .. fired)
scheduler:unscheduleScriptEntry(entry)
stepFrames(60 * 3)
assert(fired == 2)
assert(scheduler.retain ~= nil)

-- Accelerometer: the forms of open and close.
VLAccelerometer:close()
assert(VLAccelerometer:open() == 1 and VLAccelerometer:open() == 0)
VLAccelerometer:close()
assert(VLAccelerometer.isOpened == false)
local id = VLAccelerometer:open(0, function(sample) end)
assert(type(id) == "number" and VLAccelerometer:getIsOpened())
local sample = VLAccelerometer:getVLAcceleration(true)
assert(tolua.type(sample) == "VLAcceleration" and sample.x == 0)
assert(sample.retain == nil, "a sample offers only its fields and init")
VLAccelerometer:setDistance(0.5)
assert(VLAccelerometer:getDistance() == 0.5)
VLAccelerometer:close(id)
assert(VLAccelerometer:getIsOpened() == false)
local made = VLAcceleration(1, 2, 3, 4)
made:init(5, 6, 7, 8)
assert(made.z == 7)
assert(tolua.type(VLResFileNameStr("anim/a.json")) == "VLResFileNameStr")
return true

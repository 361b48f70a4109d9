-- Action bindings: factories, the choice between two forms, conversions and
-- actions run frame by frame (1/60 s a frame).
-- A nil object argument may be refused by the binding frame with a Lua error;
-- a call that goes through must answer as `check` says.
local function nilRefused(check, f, ...)
  local ok, result = pcall(f, ...)
  return not ok or check(result)
end
local function isNil(result) return result == nil end
local director = CCDirector:sharedDirector()
local scene = CCScene:node()
local node = CCLayerColor:layerWithColorWidthHeight(ccc4f(200, 0, 0, 255), 10, 10)
scene:addChild(node)
if director:getRunningScene() then director:replaceScene(scene) else director:runWithScene(scene) end
stepFrames(2)
assert(node:getIsRunning())

-- Runs an action of no duration on the node: t = 0, then t = 1.
local function runNow(action)
  node:runAction(action)
  stepFrames(2)
end

local function near(a, b, eps) return math.abs(a - b) <= (eps or 1e-6) end

-- Durations are rounded to 32 bits and widened.
local rotate = CCRotateTo:actionWithDuration(0.1, 90)
assert(tolua.type(rotate) == "CCRotateTo")
assert(rotate:getDuration() ~= 0.1 and near(rotate:getDuration(), 0.100000001490116, 1e-15))
rotate:setDuration(0.25)
assert(rotate:getDuration() == 0.25)
rotate:setTag(12)
assert(rotate:getTag() == 12)
assert(rotate:getTarget() == nil, "not running")

-- The longer form only on an exact match.
runNow(CCScaleTo:actionWithDuration(0, 2.0))
assert(node:getScaleX() == 2 and node:getScaleY() == 2)
runNow(CCScaleTo:actionWithDuration(0, 2.0, 3.0))
assert(node:getScaleX() == 2 and node:getScaleY() == 3)
runNow(CCScaleTo:actionWithDuration(0, 1.0, 2.0, "extra"))
assert(node:getScaleX() == 1 and node:getScaleY() == 1, "the uniform form with 1.0")
runNow(CCScaleBy:actionWithDuration(0, 2.0, 3.0))
assert(node:getScaleX() == 2 and node:getScaleY() == 3)
node:setScale(1)
local elastic = CCEaseElasticIn:actionWithAction(CCMoveBy:actionWithDuration(1, CCPoint(1, 0)))
assert(tolua.type(elastic) == "CCEaseElasticIn" and near(elastic:getPeriod(), 0.3))
elastic = CCEaseElasticOut:actionWithAction(CCMoveBy:actionWithDuration(1, CCPoint(1, 0)), 0.5)
assert(elastic:getPeriod() == 0.5)
elastic = CCEaseElasticInOut:actionWithAction(CCMoveBy:actionWithDuration(1, CCPoint(1, 0)), nil)
assert(near(elastic:getPeriod(), 0.3), "nil is no number: the one-argument form")
elastic:setPeriod(0.25)
assert(elastic:getPeriod() == 0.25)

-- Colour bytes keep the low 8 bits; tint deltas are signed 16-bit numbers,
-- and tints are held to 0..255.
runNow(CCFadeTo:actionWithDuration(0, 256))
assert(node:getOpacity() == 0)
runNow(CCFadeIn:actionWithDuration(0))
assert(node:getOpacity() == 255)
runNow(CCTintBy:actionWithDuration(1.0 - 1.0, -255, 0, 128))
local color = node:getColor()
assert(color.r == 0 and color.g == 0 and color.b == 128, "200 - 255 held at 0")
runNow(CCTintBy:actionWithDuration(0, 40000, 0, 0))
assert(node:getColor().r == 255)
runNow(CCTintTo:actionWithDuration(0, 300, 1, 2))
color = node:getColor()
assert(color.r == 44 and color.g == 1 and color.b == 2)

-- Moves, jumps, Bezier paths and instant actions.
node:setPosition(0, 0)
runNow(CCMoveTo:actionWithDuration(0, CCPoint(30, 40)))
assert(node:getPositionX() == 30 and node:getPositionY() == 40)
runNow(CCPlace:actionWithPosition(CCPoint(0, 0)))
local config = ccBezierConfig()
assert(config.endPosition.x == 0 and config.controlPoint_2.y == 0)
config.endPosition = CCPoint(10, 20)
config.controlPoint_1.x = 5
assert(config.controlPoint_1.x == 5, "fields are views")
local kept = ccBezierConfig:new()
kept.endPosition.y = 1
runNow(CCBezierBy:actionWithDuration(0, config))
assert(node:getPositionX() == 10 and node:getPositionY() == 20)
runNow(CCBezierTo:actionWithDuration(0, ccBezierConfig:new_local()))
assert(node:getPositionX() == 0 and node:getPositionY() == 0)
local ok, err = pcall(CCBezierBy.actionWithDuration, CCBezierBy, 1, nil)
assert(not ok and err:find("ccBezierConfig", 1, true), err)
ok, err = pcall(CCMoveBy.actionWithDuration, CCMoveBy, 1, nil)
assert(not ok and err:find("CCPoint", 1, true), err)
runNow(CCJumpTo:actionWithDuration(0, CCPoint(7, 0), 10, -1))
assert(node:getPositionX() == 7)
runNow(CCJumpBy:actionWithDuration(0, CCPoint(-7, 0), 10, -1))
assert(node:getPositionX() == 0)
node:runAction(CCHide:action())
assert(not node:getIsVisible(), "an instant action acts inside runAction")
node:runAction(CCToggleVisibility:action())
assert(node:getIsVisible())
node:runAction(CCFlipX:actionWithFlipX(true))  -- not a sprite: nothing happens
node:runAction(CCFlipY:actionWithFlipY(0))
assert(tolua.type(CCFlipY:actionWithFlipY(false)) == "CCFlipY")
runNow(CCSkewBy:actionWithDuration(0, 10, 0))
assert(node:getSkewX() == 10)
runNow(CCSkewTo:actionWithDuration(0, 0, 0))
runNow(CCRotateBy:actionWithDuration(0, 30))
assert(node:getRotation() == 30)
runNow(CCRotateTo:actionWithDuration(0, 0))

-- Composites. Arrays of fewer than two actions give nil.
local array = CCArray:array()
array:addObject(CCMoveBy:actionWithDuration(0.5, CCPoint(10, 0)))
assert(CCSequence:actionsWithArrayLua(array) == nil and CCSpawn:actionsWithArrayLua(array) == nil)
array:addObject(CCMoveBy:actionWithDuration(0.25, CCPoint(0, 10)))
local sequence = CCSequence:actionsWithArrayLua(array)
assert(tolua.type(sequence) == "CCSequence" and sequence:getDuration() == 0.75)
assert(CCSpawn:actionsWithArrayLua(array):getDuration() == 0.5)
assert(nilRefused(isNil, CCSequence.actionOneTwo, CCSequence, CCMoveBy:actionWithDuration(1, CCPoint(1, 0)), nil))
assert(nilRefused(isNil, CCSequence.actionOneTwo, CCSequence, CCNode:node(), CCShow:action()), "a node is no action")
assert(nilRefused(isNil, CCRepeatForever.actionWithAction, CCRepeatForever, CCShow:action()), "an instant action is no interval")
assert(nilRefused(isNil, CCEaseIn.actionWithAction, CCEaseIn, nil, 2) and nilRefused(isNil, CCSpeed.actionWithAction, CCSpeed, nil, 2))
assert(CCRepeat:actionWithAction(CCShow:action(), -1):getDuration() < 1e-6, "times -1 reads as 0")
assert(CCReverseTime:actionWithAction(CCDelayTime:actionWithDuration(2)):getDuration() == 2)

sequence:retain()
node:runAction(sequence)
stepFrames(1)
assert(sequence:getTarget() == node, "running")
stepFrames(60)
assert(node:getPositionX() == 10 and node:getPositionY() == 10)
assert(sequence:getTarget() == nil, "done")
sequence:release()

-- Speed and eases run through the manager.
node:setPosition(0, 0)
local speed = CCSpeed:actionWithAction(CCMoveBy:actionWithDuration(1, CCPoint(60, 0)), 2)
assert(speed:getSpeed() == 2)
speed:setSpeed(4)
node:runAction(speed)
stepFrames(20)
assert(near(node:getPositionX(), 60, 1e-3), "four times as fast: done in a quarter second")
local ease = CCEaseInOut:actionWithAction(CCMoveBy:actionWithDuration(0.5, CCPoint(0, 30)), 2)
ease:setRate(3)
assert(ease:getRate() == 3)
node:runAction(ease)
stepFrames(40)
assert(near(node:getPositionY(), 30, 1e-3))
local bounce = CCEaseBounceOut:actionWithAction(CCDelayTime:actionWithDuration(1))
assert(near(bounce:bounceTime(0.5), 0.765625))
for _, class in ipairs({CCActionEase, CCEaseExponentialIn, CCEaseExponentialOut, CCEaseExponentialInOut,
                        CCEaseSineIn, CCEaseSineOut, CCEaseSineInOut, CCEaseBounce, CCEaseBounceIn,
                        CCEaseBounceInOut, CCEaseBackIn, CCEaseBackOut, CCEaseBackInOut, CCEaseElastic}) do
  local made = class:actionWithAction(CCDelayTime:actionWithDuration(0.5))
  assert(made and made:getDuration() == 0.5)
end
assert(CCEaseRateAction:actionWithAction(CCDelayTime:actionWithDuration(1), 2):getRate() == 2)
assert(CCEaseOut:actionWithAction(CCDelayTime:actionWithDuration(1), 2):getRate() == 2)
node:runAction(CCBlink:actionWithDuration(0.1, 3))
stepFrames(10)

-- Follow: the rectangle form needs a rectangle.
local follow = CCFollow:actionWithTarget(node, CCRect(0, 0, 1000, 1000))
assert(follow:isBoundarySet())
follow:setBoudarySet(false)
assert(not follow:isBoundarySet())
assert(nilRefused(function(r) return not r:isBoundarySet() end, CCFollow.actionWithTarget, CCFollow, node, nil))
assert(nilRefused(isNil, CCFollow.actionWithTarget, CCFollow, nil))

-- The orbit camera: every argument a 32-bit float.
local orbit = CCOrbitCamera:actionWithDuration(0.1, 1, 0, 0, 90, 0, 0)
assert(near(orbit:getDuration(), 0.100000001490116, 1e-15))
assert(tolua.type(orbit:reverse()) == "CCActionInterval")
node:runAction(orbit)
stepFrames(10)
local x, y, z = node:getCamera():getEyeXYZ()
assert(near(x / CCCamera:getZEye(), 1, 1e-4) and near(z, 0, 1e-9))
node:getCamera():restore()

-- Frame animation on a sprite: four 8 x 8 frames of the sprite sheet.
local here = debug.getinfo(1, "S").source:sub(2):match("(.*/)")
local sheet = CCSprite:spriteWithFile(here .. "../fixtures/sprites/sheet.png")
local texture = sheet:getTexture()
local animation = CCAnimation:animation()
for i = 0, 3 do animation:addFrameWithTexture(texture, CCRect(8 * i, 0, 8, 8)) end
animation:setDelay(0.1)
animation:retain()  -- kept beyond the actions that hold it
local sprite = CCSprite:spriteWithTexture(texture, CCRect(0, 8, 8, 8))
scene:addChild(sprite)
local animate = CCAnimate:actionWithAnimation(animation)
assert(tolua.type(animate) == "CCAnimate" and animate:getAnimation() == animation)
assert(near(animate:getDuration(), 0.4, 1e-7), "delay x frames in 32-bit float")
sprite:runAction(animate)
stepFrames(21)
assert(sprite:getTextureRect().origin.x == 24, "the last frame")
stepFrames(10)
assert(sprite:getTextureRect().origin.y == 8, "the first frame is back")
local keep = CCAnimate:actionWithAnimation(animation, false)
sprite:runAction(keep)
stepFrames(30)
local o = sprite:getTextureRect().origin
assert(o.x == 24 and o.y == 0, "no restore: " .. o.x .. "," .. o.y)
local timed = CCAnimate:actionWithDuration(2, animation, true)
assert(timed:getDuration() == 2)
timed:setAnimation(timed:getAnimation())
assert(timed:getAnimation() == animation, "setting the held animation keeps it")
assert(nilRefused(function(r) return r ~= nil end, CCAnimate.actionWithAnimation, CCAnimate, nil),
       "no animation: an action that does nothing")
node:runAction(CCAnimate:actionWithAnimation(animation))  -- not a sprite: nothing happens
sprite:runAction(CCFlipX:actionWithFlipX(true))
assert(sprite:isFlipX())
stepFrames(30)
animation:release()

-- An action neither run nor retained is gone after the frame.
local loose = CCDelayTime:actionWithDuration(1)
stepFrames(1)
ok, err = pcall(loose.getDuration, loose)
assert(not ok and err:find("invalid 'self'", 1, true), err)
-- One that is retained outlives its node; its target then reads as nil.
local held = CCMoveBy:actionWithDuration(5, CCPoint(1, 0))
held:retain()
local gone = CCNode:node()
scene:addChild(gone)
gone:runAction(held)
stepFrames(1)
assert(held:getTarget() == gone)
scene:removeChild(gone, true)
stepFrames(1)
assert(held:getTarget() == nil)
held:release()

-- Leave no texture behind: what nothing holds is freed by the cache purge.
scene:removeAllChildrenWithCleanup(true)
collectgarbage("collect")
stepFrames(1)
director:purgeCachedData()
return true

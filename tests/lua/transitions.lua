-- Grid-effect and transition bindings.
assert(kOrientationLeftOver == 0 and kOrientationRightOver == 1)
assert(kOrientationUpOver == 0 and kOrientationDownOver == 1)

-- Grid effects with their accessors.
local waves = CCWaves3D:actionWithWaves(2, 10, ccg(4, 4), 1.0)
assert(tolua.type(waves) == "CCWaves3D" and waves:getAmplitude() == 10)
waves:setAmplitudeRate(0.5)
assert(waves:getAmplitudeRate() == 0.5)
local lens = CCLens3D:actionWithPosition(CCPoint(10, 20), 50, ccg(4, 4), 1)
assert(math.abs(lens:getLensEffect() - 0.7) < 1e-6 and lens:getPosition().y == 20)
lens:setPosition(CCPoint(5, 6))
assert(lens:getPosition().x == 5)
assert(CCFlipX3D:actionWithDuration(1) and CCFlipY3D:actionWithDuration(1))
assert(CCDeccelAmplitude:actionWithAction(waves, 1) and not pcall(CCAccelAmplitude.actionWithAction, CCAccelAmplitude, nil, 1))
assert(CCStopGrid:action() and CCReuseGrid:actionWithTimes(2))
local shuffle = CCShuffleTiles:actionWithSeed(3, ccg(3, 3), 1)
assert(shuffle:shuffle(42, 100) == 42)  -- one element, whatever the length
assert(tolua.type(shuffle:getDelta(ccg(0, 0))) == "ccGridSize")
shuffle:placeTile(ccg(0, 0), nil)  -- no tile: nothing
local turnOff = CCTurnOffTiles:actionWithSize(ccg(2, 2), 1)
turnOff:turnOffTile(ccg(9, 9))  -- no target, no grid: nothing
assert(CCSplitRows:actionWithRows(3, 1) and CCPageTurn3D:actionWithSize(ccg(4, 4), 1))

-- Transitions: defaults, the ease-scene view, refusals.
if not CCDirector:sharedDirector():getRunningScene() then
  assert(CCTransitionMoveInR:transitionWithDuration(0.5, CCScene:node()) == nil)  -- nothing runs yet
  CCDirector:sharedDirector():runWithScene(CCScene:node())
  stepFrames(1)
end
local scene = CCScene:node()
local move = CCTransitionMoveInR:transitionWithDuration(0.5, scene)
assert(tolua.type(move) == "CCTransitionMoveInR")
local ease = move.__CCTransitionEaseScene__
assert(tolua.type(ease) == "CCTransitionEaseScene")
assert(ease:easeActionWithAction(CCMoveBy:actionWithDuration(1, CCPoint(1, 1))) ~= nil)
assert(CCTransitionFade:transitionWithDuration(0.5, scene, ccc3(0, 0, 0)).__CCTransitionEaseScene__ == nil)
assert(CCTransitionFlipX:transitionWithDuration(0.5, scene) and CCTransitionPageTurn:transitionWithDuration(0.5, scene))
assert(not pcall(function() return CCTransitionFade:transitionWithDuration(0.5, scene) end))
assert(CCTransitionCrossFade:transitionWithDuration(0.5, nil) == nil)

-- A run to the hand-over.
local fade = CCTransitionFade:transitionWithDuration(0.2, scene, ccc3(255, 255, 255))
CCDirector:sharedDirector():replaceScene(fade)
stepFrames(30)
assert(CCDirector:sharedDirector():getRunningScene() == scene)
return true

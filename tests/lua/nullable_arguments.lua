-- Object arguments to which null means something (declared nullable): given
-- nil, left out, or given a destroyed object, the call reads null and does
-- what null stands for there, instead of raising. Every nullable argument of
-- the generated list (LuaCrane2dArguments.lua) needs a case below.
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
local values = dofile(here .. "support/registry_values.lua")
local sheetFile = here .. "../fixtures/sprites/sheet.png"

local NULL = {}  -- stands for the argument under test
local modes = {"nil", "missing", "destroyed"}
local current = {mode = nil, destroyed = nil}

-- Calls f with the arguments given, the NULL slot read as the mode says: nil,
-- the arguments cut before it, or a destroyed object of the argument's type.
local function call(f, ...)
  local args, n = {...}, select("#", ...)
  for i = 1, n do
    if args[i] == NULL then
      if current.mode == "missing" then
        n = i - 1
      elseif current.mode == "destroyed" then
        args[i] = current.destroyed
      else
        args[i] = nil
      end
      break
    end
  end
  return f(unpack(args, 1, n))
end

local director = CCDirector:sharedDirector()
if not director:getRunningScene() then
  director:runWithScene(CCScene:node())
  stepFrames(1)
end
local texture = CCTextureCache:sharedTextureCache():addImage(sheetFile)
assert(texture, "the sprite sheet loads")
local function frame() return CCSpriteFrame:frameWithTexture(texture, CCRect(0, 0, 4, 4)) end
local function count(array) return array:count() end
local function delay() return CCDelayTime:actionWithDuration(10) end

-- Runs f with node on the running scene, where its actions run.
local function onStage(node, f)
  local scene = director:getRunningScene()
  scene:addChild(node)
  local results = {pcall(f)}
  scene:removeChild(node, true)
  if not results[1] then error(results[2], 0) end
  return unpack(results, 2)
end

-- Runs f on a node that runs a long action, and answers how many actions it
-- still runs afterwards.
local function actionsLeft(f)
  local node = CCNode:node()
  local action = delay()
  node:runAction(action)
  f(node, action)
  local left = node:numberOfRunningActions()
  node:stopAllActions()
  return left
end

-- Whether an animation has no frame: played on a sprite it is done at once.
local function playsNoFrame(animation)
  animation:setDelay(1)
  local sprite = CCSprite:spriteWithTexture(texture)
  return onStage(sprite, function()
    sprite:runAction(CCAnimate:actionWithAnimation(animation, false))
    stepFrames(2)
    return sprite:numberOfRunningActions() == 0
  end)
end

local cases = {}
-- `last` false: later arguments are required, so the argument cannot be left
-- out alone.
local function case(key, position, check, last)
  cases[#cases + 1] = {key = key, position = position, check = check, last = last ~= false}
end

-- Actions, the director, the scheduler and the action manager: nothing to
-- stop, to remove or to unschedule; no notification node; no animation.
case("CCAnimate:setAnimation", 1, function()
  local animate = CCAnimate:actionWithAnimation(CCAnimation:animation(), false)
  local had = animate:getAnimation() ~= nil
  call(animate.setAnimation, animate, NULL)
  return had and animate:getAnimation() == nil
end)
case("CCAnimate:actionWithDuration", 2, function()
  local animate = call(CCAnimate.actionWithDuration, CCAnimate, 2, NULL, true)
  local sprite = CCSprite:spriteWithTexture(texture)
  local playing = onStage(sprite, function()
    sprite:runAction(animate)
    stepFrames(2)
    return sprite:numberOfRunningActions() == 1  -- it runs its time, showing nothing new
  end)
  return animate:getAnimation() == nil and playing
end)
case("CCDirector:setNotificationNode", 1, function()
  director:setNotificationNode(CCNode:node())
  call(director.setNotificationNode, director, NULL)
  return director:getNotificationNode() == nil
end)
for _, name in ipairs({"unscheduleUpdateForTarget", "unscheduleAllSelectorsForTarget"}) do
  case("CCScheduler:" .. name, 1, function()
    local scheduler, ticks = CCScheduler:sharedScheduler(), 0
    local entry = scheduler:scheduleScriptFunc(function() ticks = ticks + 1 end, 0, false)
    call(scheduler[name], scheduler, NULL)
    stepFrames(2)
    scheduler:unscheduleScriptEntry(entry)
    return ticks > 0
  end)
end
for _, name in ipairs({"removeAllActionsFromTarget", "removeAction"}) do
  case("CCActionManager:" .. name, 1, function()
    local manager = CCActionManager:sharedManager()
    return actionsLeft(function() call(manager[name], manager, NULL) end) == 1
  end)
end
case("CCNode:stopAction", 1, function()
  return actionsLeft(function(node) call(node.stopAction, node, NULL) end) == 1
end)
case("CCShuffleTiles:placeTile", 2, function()
  local shuffle = CCShuffleTiles:actionWithSeed(1, ccg(2, 2), 1)
  call(shuffle.placeTile, shuffle, ccg(0, 0), NULL)
  return true  -- no tile: nothing placed, nothing read
end)
case("CCNotificationCenter:postNotification", 2, function()
  local center = CCNotificationCenter:sharedNotifCenter()
  call(center.postNotification, center, "nullable arguments", NULL)
  return true  -- posted without an object
end)

-- Nodes: no grid, no parent, no child to remove; null is no object.
case("CCNode:setGrid", 1, function()
  local node = CCNode:node()
  node:runAction(CCWaves3D:actionWithWaves(1, 1, ccg(2, 2), 1))
  local had = node:getGrid() ~= nil
  node:stopAllActions()
  call(node.setGrid, node, NULL)
  return had and node:getGrid() == nil
end)
case("CCNode:setParent", 1, function()
  local node, parent = CCNode:node(), CCNode:node()
  node:setParent(parent)
  call(node.setParent, node, NULL)
  return node:getParent() == nil
end)
case("CCNode:removeChild", 1, function()
  local parent = CCNode:node()
  parent:addChild(CCNode:node())
  call(parent.removeChild, parent, NULL, true)
  return parent:getChildrenCount() == 1
end)
case("CCObject:isEqual", 1, function()
  local node = CCNode:node()
  return call(node.isEqual, node, NULL) == false
end)

-- Arrays take no null element and contain none; a null array adds or removes
-- nothing.
local function arrayOfOne()
  local array = CCArray:array()
  array:addObject(CCNode:node())
  return array
end
for _, name in ipairs({"addObject", "addObjectsFromArray", "removeObject", "removeObjectsInArray"}) do
  case("CCArray:" .. name, 1, function()
    local array = arrayOfOne()
    call(array[name], array, NULL)
    return count(array) == 1
  end)
end
case("CCArray:insertObject", 1, function()
  local array = arrayOfOne()
  call(array.insertObject, array, NULL, 0)
  return count(array) == 1
end)
case("CCArray:containsObject", 1, function()
  local array = arrayOfOne()
  return call(array.containsObject, array, NULL) == false
end)
case("CCArray:arrayWithArray", 1, function() return call(CCArray.arrayWithArray, CCArray, NULL) == nil end)

local templates = {
  CCMutableArray_CCObject__ = function() return CCNode:node() end,
  CCMutableArray_CCSpriteFrame__ = frame,
  CCMutableArray_CCFiniteTimeAction__ = delay,
}
for lname, element in pairs(templates) do
  local class = _G[lname]
  local function ofOne()
    local array = class:new_local()
    array:addObject(element())
    return array
  end
  for _, name in ipairs({"addObject", "addObjectsFromArray", "removeObjectsInArray"}) do
    case(lname .. ":" .. name, 1, function()
      local array = ofOne()
      call(array[name], array, NULL)
      return count(array) == 1
    end)
  end
  case(lname .. ":removeObject", 1, function()
    local array = ofOne()
    call(array.removeObject, array, NULL, true)
    return count(array) == 1
  end)
  case(lname .. ":insertObjectAtIndex", 1, function()
    local array = ofOne()
    call(array.insertObjectAtIndex, array, NULL, 0)
    return count(array) == 1
  end)
  case(lname .. ":containsObject", 1, function()
    local array = ofOne()
    return call(array.containsObject, array, NULL) == false
  end)
  case(lname .. ":replaceObjectAtIndex", 2, function()
    local array = ofOne()
    call(array.replaceObjectAtIndex, array, 0, NULL)  -- an empty slot
    return count(array) == 1 and array:getObjectAtIndex(0) == nil
  end)
  case(lname .. ":arrayWithArray", 1, function()
    local copy = call(class.arrayWithArray, class, NULL)
    return copy ~= nil and count(copy) == 0
  end)
end

-- Textures: a node, frame or atlas without a texture; the atlas node keeps
-- the texture it draws with; the cache removes nothing.
local textured = {
  CCMotionStreak = function() return CCMotionStreak:streakWithFade(1, 1, sheetFile, 4, 4, ccc4f(255, 255, 255, 255)) end,
  CCRibbon = function() return CCRibbon:ribbonWithWidth(4, sheetFile, 4, ccc4f(255, 255, 255, 255), 1) end,
  CCParticleSystem = function() return values.make("CCParticleSystem") end,
  CCSprite = function() return CCSprite:spriteWithTexture(texture) end,
  CCSpriteFrame = frame,
  CCSpriteBatchNode = function() return CCSpriteBatchNode:batchNodeWithTexture(texture) end,
  CCTextureAtlas = function() return CCTextureAtlas:textureAtlasWithTexture(texture, 1) end,
}
for lname, make in pairs(textured) do
  case(lname .. ":setTexture", 1, function()
    local holder = make()
    holder:setTexture(texture)
    local had = holder:getTexture() == texture
    call(holder.setTexture, holder, NULL)
    return had and holder:getTexture() == nil
  end)
end
case("CCAtlasNode:setTexture", 1, function()
  local atlas = CCAtlasNode:atlasWithTileFile(sheetFile, 4, 4, 1)
  local had = atlas:getTexture()
  call(atlas.setTexture, atlas, NULL)
  return had ~= nil and atlas:getTexture() == had
end)
case("CCTextureCache:removeTexture", 1, function()
  local cache = CCTextureCache:sharedTextureCache()
  call(cache.removeTexture, cache, NULL)
  return cache:addImage(sheetFile) == texture  -- still cached, not loaded again
end)
case("CCTextureAtlas:textureAtlasWithTexture", 1, function()
  local atlas = call(CCTextureAtlas.textureAtlasWithTexture, CCTextureAtlas, NULL, 2)
  return atlas ~= nil and atlas:getTexture() == nil
end)
case("CCSprite:spriteWithTexture", 1, function()
  local whole = call(CCSprite.spriteWithTexture, CCSprite, NULL)  -- no size to show
  local part = call(CCSprite.spriteWithTexture, CCSprite, NULL, CCRect(0, 0, 4, 4))
  local offset = call(CCSprite.spriteWithTexture, CCSprite, NULL, CCRect(0, 0, 4, 4), CCPoint(0, 0))
  -- (the offset form never makes a sprite)
  if current.mode == "missing" then return whole == nil and part == nil and offset == nil end
  return whole == nil and part:getTexture() == nil and offset == nil
end)
case("CCSpriteFrameCache:addSpriteFrame", 1, function()
  local cache = CCSpriteFrameCache:sharedSpriteFrameCache()
  call(cache.addSpriteFrame, cache, NULL, "nullable frame")
  return cache:spriteFrameByName("nullable frame") == nil
end)
case("CCSpriteFrameCache:removeSpriteFramesFromTexture", 1, function()
  local cache = CCSpriteFrameCache:sharedSpriteFrameCache()
  cache:addSpriteFrame(frame(), "nullable kept frame")
  call(cache.removeSpriteFramesFromTexture, cache, NULL)
  local kept = cache:spriteFrameByName("nullable kept frame") ~= nil
  cache:removeSpriteFrameByName("nullable kept frame")
  return kept
end)

-- Sprites and batch nodes: no atlas or batch node kept; nothing to use,
-- show or insert.
case("CCSprite:setTextureAtlas", 1, function()
  local batch = CCSpriteBatchNode:batchNodeWithTexture(texture)
  local sprite = CCSprite:spriteWithTexture(texture)
  sprite:setTextureAtlas(batch:getTextureAtlas())
  call(sprite.setTextureAtlas, sprite, NULL)
  return sprite:getTextureAtlas() == nil
end)
case("CCSprite:setSpriteBatchNode", 1, function()
  local sprite = CCSprite:spriteWithTexture(texture)
  sprite:setSpriteBatchNode(CCSpriteBatchNode:batchNodeWithTexture(texture))
  call(sprite.setSpriteBatchNode, sprite, NULL)
  return sprite:getSpriteBatchNode() == nil
end)
case("CCSprite:useBatchNode", 1, function()
  local sprite = CCSprite:spriteWithTexture(texture)
  call(sprite.useBatchNode, sprite, NULL)
  return not sprite:isUsesBatchNode()
end)
case("CCSprite:setDisplayFrame", 1, function()
  local sprite = CCSprite:spriteWithTexture(texture)
  local rect = sprite:getTextureRect()
  call(sprite.setDisplayFrame, sprite, NULL)
  local now = sprite:getTextureRect()
  return sprite:getTexture() == texture and now.size.width == rect.size.width
end)
case("CCSpriteBatchNode:setTextureAtlas", 1, function()
  local batch = CCSpriteBatchNode:batchNodeWithTexture(texture)
  local atlas = batch:getTextureAtlas()
  call(batch.setTextureAtlas, batch, NULL)
  return atlas ~= nil and batch:getTextureAtlas() == atlas  -- it cannot draw without one
end)
case("CCSpriteBatchNode:insertChild", 1, function()
  local batch = CCSpriteBatchNode:batchNodeWithTexture(texture)
  call(batch.insertChild, batch, NULL, 0)
  return count(batch:getDescendants()) == 0
end)

-- Animations: no frame added; a null frame list gives an empty animation.
case("CCAnimation:addFrame", 1, function()
  local animation = CCAnimation:animation()
  call(animation.addFrame, animation, NULL)
  return playsNoFrame(animation)
end)
case("CCAnimation:animationWithFrames", 1, function()
  local plain = call(CCAnimation.animationWithFrames, CCAnimation, NULL)
  if not (plain:getDelay() == 0 and playsNoFrame(plain)) then return false end
  local timed = call(CCAnimation.animationWithFrames, CCAnimation, NULL, 0.5)
  return timed:getDelay() == (current.mode == "missing" and 0 or 0.5) and playsNoFrame(timed)
end)

-- Effect nodes: the timer keeps its sprite; a render texture without one;
-- no image to fill.
case("CCProgressTimer:setSprite", 1, function()
  local timer = CCProgressTimer:progressWithFile(sheetFile)
  local sprite = timer:getSprite()
  call(timer.setSprite, timer, NULL)
  return sprite ~= nil and timer:getSprite() == sprite
end)
case("CCProgressTimer:progressWithTexture", 1, function()
  return call(CCProgressTimer.progressWithTexture, CCProgressTimer, NULL) == nil
end)
case("CCRenderTexture:setSprite", 1, function()
  local target = CCRenderTexture:renderTextureWithWidthAndHeight(4, 4)
  call(target.setSprite, target, NULL)
  return target:getSprite() == nil
end)
case("CCRenderTexture:getUIImageFromBuffer", 1, function()
  local target = CCRenderTexture:renderTextureWithWidthAndHeight(4, 4)
  return call(target.getUIImageFromBuffer, target, NULL, 0, 0, 1, 1) == false
end)

-- Layers, menus and items: nothing stored or shown; an image or label
-- cleared.
case("CCLayerMultiplex:addLayer", 1, function()
  local multiplex = CCLayerMultiplex:layerWithLayer(CCLayer:node())
  call(multiplex.addLayer, multiplex, NULL)
  multiplex:switchTo(1)  -- no second layer: the first leaves, none comes
  return multiplex:getChildrenCount() == 0
end)
case("CCLayerMultiplex:layerWithLayer", 1, function()
  local multiplex = call(CCLayerMultiplex.layerWithLayer, CCLayerMultiplex, NULL)
  return multiplex ~= nil and multiplex:getChildrenCount() == 0
end)
case("CCMenu:menuWithItem", 1, function()
  local menu = call(CCMenu.menuWithItem, CCMenu, NULL)
  return menu ~= nil and menu:getChildrenCount() == 0
end)
case("CCMenuItemLabel:setLabel", 1, function()
  local item = CCMenuItemLabel:itemWithLabel(CCNode:node())
  call(item.setLabel, item, NULL)
  return item:getLabel() == nil and item:getChildrenCount() == 0
end)
for _, image in ipairs({"Normal", "Selected", "Disabled"}) do
  case("CCMenuItemSprite:set" .. image .. "Image", 1, function()
    local item = CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), CCNode:node(), CCNode:node())
    call(item["set" .. image .. "Image"], item, NULL)
    return item["get" .. image .. "Image"](item) == nil and item:getChildrenCount() == 2
  end)
end
for position, image in ipairs({"Normal", "Selected", "Disabled"}) do
  case("CCMenuItemSprite:itemFromNormalSprite", position, function()
    local args = {CCNode:node(), CCNode:node(), CCNode:node()}
    args[position] = NULL
    local item = call(CCMenuItemSprite.itemFromNormalSprite, CCMenuItemSprite, unpack(args))
    local shown = current.mode == "missing" and position - 1 or 2
    return item["get" .. image .. "Image"](item) == nil and item:getChildrenCount() == shown
  end)
end

-- Transitions: no scene to go to, no transition. (Each class's longest form:
-- a shorter one may refuse its own arguments.)
local longest = {}
for _, c in ipairs(values.shapes.calls) do
  if c.name == "transitionWithDuration" and (not longest[c.class] or #c.args > #longest[c.class].args) then
    longest[c.class] = c
  end
end
for class, c in pairs(longest) do
  case(class .. ":transitionWithDuration", 2, function()
    local args = {_G[class], 0.5, NULL}
    for i = 3, #c.args do
      local kind = c.args[i][1]
      args[i + 1] = kind == "value" and values.make(c.args[i][2]) or kind == "boolean" and false or 0
    end
    local made = _G[class].transitionWithDuration(_G[class], 0.5, CCScene:node(), unpack(args, 4, #c.args + 1))
    return made ~= nil and call(_G[class].transitionWithDuration, unpack(args, 1, #c.args + 1)) == nil
  end, #c.args == 2)
end

-- The framework: nothing to remove, to look up or to mask with; events and
-- dispatchers without an object; a layout without elements.
case("VLStackView:removeElement", 1, function()
  local views = CCArray:array()
  views:addObject(CCNode:node())
  views:addObject(CCNode:node())
  local stack = VLStackView:node(CCNode:node(), views, 1)
  call(stack.removeElement, stack, NULL)
  -- left out, the call reaches the index form, which reads index 0
  if current.mode == "missing" then return count(stack:getViews()) == 1 end
  return count(stack:getViews()) == 2 and stack:getCurrentShowIndex() == 1
end)
case("VLTabControl:removeElement", 1, function()
  local tabs = VLTabControl:node()
  call(tabs.removeElement, tabs, NULL)
  return tabs:getCurrentIndex() == -1
end)
local center = VLObjectEventDispathcerCenter:instance()
case("VLObjectEventDispathcerCenter:getEventDispatcherByNode", 1, function()
  return call(center.getEventDispatcherByNode, center, NULL) == nil
end)
case("VLObjectEventDispathcerCenter:createOrGetEventDispatcherByNode", 1, function()
  return call(center.createOrGetEventDispatcherByNode, center, NULL) == nil
end)
case("VLObjectEventDispathcerCenter:haveEventDispatcherByNode", 1, function()
  return call(center.haveEventDispatcherByNode, center, NULL) == false
end)
case("VLBaseNode:setScissorMaskNode", 1, function()
  local node = VLBaseNode:node()
  node:setScissorMaskNode(CCNode:node())
  call(node.setScissorMaskNode, node, NULL)
  return node:getScissorMaskNode() == nil
end)
case("VLScrollerWithDelayInit:setPBgNodeForTouchHit", 1, function()
  local scroller = VLHorSingleRowScroller:node(0, 3)
  scroller:setPBgNodeForTouchHit(CCNode:node())
  call(scroller.setPBgNodeForTouchHit, scroller, NULL)
  return scroller:getPBgNodeForTouchHit() == nil
end)
case("VLEvent:gerVLEvent", 2, function()
  local event = call(VLEvent.gerVLEvent, VLEvent, 7, NULL)
  if current.mode == "missing" then return tolua.type(event) == "VLEvent" end  -- the plain form
  return tolua.type(event) == "VLEvent" and tolua.cast(event, "VLEventVLCObject").pCCObject == nil
end)
for _, name in ipairs({"new", "new_local"}) do
  case("VLBaseEventDispatcher:" .. name, 1, function()
    local dispatcher = call(VLBaseEventDispatcher[name], VLBaseEventDispatcher, NULL)
    local alive = not dispatcher:isDelegateTargetDead()  -- it owns itself
    if name == "new" then dispatcher:release() end
    return alive
  end)
  for position, getter in ipairs({"getPTouch", "getPEvent", "getPOriginTarget"}) do
    case("VLTouchEvent:" .. name, position + 1, function()
      local args = {VLTouchEvent, 1, nil, nil, CCNode:node()}  -- (scripts cannot make touches)
      args[position + 2] = NULL
      local event = call(VLTouchEvent[name], unpack(args))
      local ok = event[getter](event) == nil
      if name == "new" then event:release() end
      return ok
    end)
  end
end
case("VLTouchEvent:getTouchLocationLocal", 1, function()
  local event = VLTouchEvent:new_local(1, nil, nil, nil)
  local at = call(event.getTouchLocationLocal, event, NULL)  -- where the touch is, unconverted
  return at.x == 0 and at.y == 0
end)
case("VLLayoutBase:node", 6, function()
  local layout = call(VLLayoutBase.node, VLLayoutBase, 2, 100, 0, 0, 1, NULL)
  return layout ~= nil and layout:getElementCount() == 0
end)
local function delayedLayout()
  local layout = VLLayoutWithDelayInit:node(2, 100, 0, 0, 10, 10, 1, 2)
  layout:insertElement(CCNode:node(), 0)
  return layout
end
case("VLLayoutWithDelayInit:insertElement", 1, function()
  local layout = delayedLayout()
  call(layout.insertElement, layout, NULL, 0)
  -- nil at slot 0 empties it; left out (slot -1) there is nothing to append
  local emptied = layout:getElementAtIndex(0) == nil
  return current.mode == "missing" and not emptied or current.mode ~= "missing" and emptied
end)
case("VLLayoutWithDelayInit:removeElement", 1, function()
  local layout = delayedLayout()
  return call(layout.removeElement, layout, NULL, false, true) == false and layout:getElementAtIndex(0) ~= nil
end)
case("VLScroller:moveWithAction", 2, function()
  local items = CCArray:array()
  for _ = 1, 4 do
    local item = CCNode:node()
    item:setContentSize(CCSize(40, 40))
    items:addObject(item)
  end
  local scroller = VLScroller:node(items, CCRect(0, 0, 40, 40), true, 1, 1, 40, 40, 0, 0)
  return onStage(scroller, function()
    local before = scroller:getContainerPosition().x
    call(scroller.moveWithAction, scroller, 40, NULL)  -- a plain move, without ease
    stepFrames(40)
    return scroller:getContainerPosition().x < before
  end)
end)
case("VLTextureInfoLib:acceptOneFileDict", 1, function()
  -- nil reaches the dictionary form: nothing to add, as for an unreadable file
  local lib = VLTextureInfoLib:new_local()
  return call(lib.acceptOneFileDict, lib, NULL) == true and not lib:haveFrame("any.png")
end)
case("VLTexturePixelFormatRule:getTexturePixelFormatRuleByTextureName", 2, function()
  local rule = VLTexturePixelFormatRule:instance()
  return call(rule.getTexturePixelFormatRuleByTextureName, rule, "any.png", NULL) == true
end)

-- Destroyed objects, one per argument type: made now, gone after the frame.
local typeOf = {}
local nullable = {}
for _, c in ipairs(values.shapes.calls) do
  for position, arg in ipairs(c.args) do
    if arg[4] then
      local key = c.class .. ":" .. c.name .. "#" .. position
      nullable[key] = true
      typeOf[key] = arg[2]
    end
  end
end
local extraMakers = {
  CCGridBase = function()
    local node = CCNode:node()
    node:runAction(CCWaves3D:actionWithWaves(1, 1, ccg(2, 2), 1))
    node:stopAllActions()
    return node:getGrid()
  end,
  CCObject = function() return CCNode:node() end,
  CCSprite = function() return CCSprite:spriteWithTexture(texture) end,
  CCSpriteFrame = frame,
  CCSpriteBatchNode = function() return CCSpriteBatchNode:batchNodeWithTexture(texture) end,
  CCTextureAtlas = function() return CCTextureAtlas:textureAtlasWithTexture(texture, 1) end,
  CCTexture2D = function() return CCRenderTexture:renderTextureWithWidthAndHeight(4, 4):getSprite():getTexture() end,
  CCMenuItem = function() return CCMenuItemLabel:itemWithLabel(CCNode:node()) end,
  CCActionEase = function() return CCEaseIn:actionWithAction(delay(), 2) end,
}
for lname in pairs(templates) do
  local class = _G[lname]
  extraMakers[tolua.type(class:new_local())] = function() return class:arrayWithArray(nil) end
end
local doomed = {}
for _, t in pairs(typeOf) do
  if doomed[t] == nil then
    local maker = extraMakers[t]
    local ok, value = pcall(maker or values.make, t)
    doomed[t] = ok and value or false
  end
end
stepFrames(1)
for t, value in pairs(doomed) do
  if value and pcall(CCObject.retainCount, value) then doomed[t] = false end  -- still alive
end

local failed, covered, undestroyed = {}, {}, {}
for _, c in ipairs(cases) do
  local key = c.key .. "#" .. c.position
  covered[key] = true
  if not nullable[key] then failed[#failed + 1] = key .. ": not a nullable argument" end
  for _, mode in ipairs(modes) do
    current.mode, current.destroyed = mode, nil
    if mode == "destroyed" then current.destroyed = doomed[typeOf[key]] end
    if mode == "destroyed" and not current.destroyed then
      if not undestroyed[typeOf[key]] then
        undestroyed[typeOf[key]] = true
        undestroyed[#undestroyed + 1] = tostring(typeOf[key])
      end
    elseif mode ~= "missing" or c.last then
      local ok, result = pcall(c.check)
      if not (ok and result == true) then failed[#failed + 1] = key .. " (" .. mode .. "): " .. tostring(result) end
    end
  end
end
for key in pairs(nullable) do
  if not covered[key] then failed[#failed + 1] = key .. ": no case" end
end
stepFrames(1)
table.sort(failed)
if #undestroyed > 0 then print("no destroyed value of: " .. table.concat(undestroyed, ", ")) end
assert(#failed == 0, table.concat(failed, "\n"))
return true

-- Sprite, frame, batch-node, atlas-node and animation bindings.
local here = debug.getinfo(1, "S").source:sub(2):match("(.*/)")
local fixtures = here .. "../fixtures/sprites/"
local sheetFile = fixtures .. "sheet.png"
-- A nil object or value argument may be refused by the binding frame with a
-- Lua error; a call that goes through must answer as `check` says.
local function nilRefused(check, f, ...)
  local ok, result = pcall(f, ...)
  return not ok or check(result)
end
local function isNil(result) return result == nil end

assert(CC_HONOR_PARENT_TRANSFORM_TRANSLATE == 1 and CC_HONOR_PARENT_TRANSFORM_ROTATE == 2 and
       CC_HONOR_PARENT_TRANSFORM_SCALE == 4 and CC_HONOR_PARENT_TRANSFORM_SKEW == 8 and
       CC_HONOR_PARENT_TRANSFORM_ALL == 15)

-- Factories: nil in place of a rectangle falls back to the shorter form.
local whole = CCSprite:spriteWithFile(sheetFile)
assert(tolua.type(whole) == "CCSprite")
local size = whole:getContentSize()
assert(nilRefused(function(r) return r:getContentSize().width == size.width end, CCSprite.spriteWithFile, CCSprite, sheetFile, nil))
local part = CCSprite:spriteWithFile(sheetFile, CCRect(0, 0, 8, 4))
assert(part:getContentSize().width == 8 and part:getContentSize().height == 4)
assert(CCSprite:spriteWithFile("no such file.png") == nil)
local texture = whole:getTexture()
assert(tolua.type(texture) == "CCTexture2D")
assert(nilRefused(function(r) return r:getContentSize().width == size.width end, CCSprite.spriteWithTexture, CCSprite, texture, nil))
assert(CCSprite:spriteWithTexture(texture, CCRect(0, 0, 2, 2)):getContentSize().width == 2)
assert(CCSprite:spriteWithTexture(texture, CCRect(0, 0, 2, 2), CCPoint(1, 1)) == nil)
assert(nilRefused(isNil, CCSprite.spriteWithTexture, CCSprite, nil))
assert(nilRefused(isNil, CCSprite.spriteWithSpriteFrame, CCSprite, nil))
assert(CCSprite:spriteWithSpriteFrameName("unknown") == nil)
assert(nilRefused(isNil, CCSprite.spriteWithBatchNode, CCSprite, nil, CCRect(0, 0, 1, 1)))

-- Colour, opacity (also as a field) and blending; values come back as copies.
local s = CCSprite:spriteWithTexture(texture, CCRect(0, 0, 8, 8))
s:setColor(ccc3(255, 100, 0))
s.opacity = 128
assert(s:getOpacity() == 128 and s.opacity == 128)
assert(s:getColor().g == 100)
local rect = s:getTextureRect()
rect.size.width = 99
assert(s:getTextureRect().size.width == 8, "getTextureRect returns a copy")
local blend = s:getBlendFunc()
assert(blend.src == 1 and blend.dst == 771)
s:setFlipX(true)
assert(s:isFlipX() and not s:isFlipY())
s:setHonorParentTransform(CC_HONOR_PARENT_TRANSFORM_TRANSLATE)
assert(s:getHonorParentTransform() == 1)
local ok, err = pcall(s.setColor, s, nil)
assert(not ok and err:find("ccColor3B", 1, true), err)

-- Frames: the five-argument form tests its values; setTexture with the same texture.
local frame = CCSpriteFrame:frameWithTexture(texture, CCRect(0, 0, 4, 4))
assert(tolua.type(frame) == "CCSpriteFrame")
local rotated = CCSpriteFrame:frameWithTexture(texture, CCRect(0, 0, 10, 20), true, CCPoint(1, 2), CCSize(12, 22))
assert(rotated:isRotated() and rotated:getOffsetInPixels().y == 2 and rotated:getOriginalSizeInPixels().width == 12)
local count = texture:retainCount()
rotated:setTexture(texture)
assert(texture:retainCount() == count, "the same texture keeps its count")
rotated:setRectInPixels(CCRect(0, 0, 8, 8))
assert(rotated:getRect().size.width * CCDirector:sharedDirector():getContentScaleFactor() == 8)
s:setDisplayFrame(rotated)
assert(s:isTextureRectRotated() and s:isFrameDisplayed(rotated))
assert(tolua.type(s:displayedFrame()) == "CCSpriteFrame")
pcall(s.setDisplayFrame, s, nil)
assert(nilRefused(function(r) return not r end, s.isFrameDisplayed, s, nil))

-- A scaled frame's picture shrinks; a script's rectangle never does.
local cache = CCSpriteFrameCache:sharedSpriteFrameCache()
cache:addSpriteFramesWithFile(fixtures .. "format2.plist")
local scaled = CCSprite:spriteWithSpriteFrameName("c.png")
assert(scaled:getContentSizeInPixels().width == 12)
scaled:setTextureRect(CCRect(0, 0, 10, 10))
assert(scaled:getContentSize().width == 10)
scaled:setTextureRectInPixels(CCRect(0, 0, 6, 6), false, CCSize(6, 6))
assert(scaled:getContentSizeInPixels().width == 6)

-- The frame cache's three loading forms and its removals.
cache:addSpriteFramesWithFile(fixtures .. "format1.plist", texture)
assert(cache:spriteFrameByName("b.png"):getTexture() == texture)
cache:addSpriteFramesWithFile(fixtures .. "format3.plist", "no such asset")
assert(cache:spriteFrameByName("f.png") == nil)
cache:addSpriteFrame(frame, "mine")
assert(cache:spriteFrameByName("mine") == frame)
pcall(cache.addSpriteFrame, cache, nil, "nothing")
cache:removeSpriteFrameByName("mine")
assert(cache:spriteFrameByName("mine") == nil)
cache:removeSpriteFramesFromFile(fixtures .. "format1.plist")
assert(cache:spriteFrameByName("b.png") == nil)
pcall(cache.removeSpriteFramesFromTexture, cache, nil)
cache:removeUnusedSpriteFrames()
cache:removeUnusedSpriteFramesWithSameTexture()
cache:removeSpriteFrames()

-- Batch nodes: plain links from sprites, refusals instead of corruption.
local batch = CCSpriteBatchNode:batchNodeWithTexture(texture, 10)
assert(tolua.type(batch) == "CCSpriteBatchNode")
assert(CCSpriteBatchNode:batchNodeWithFile(sheetFile):getTextureAtlas():retainCount() >= 1)
assert(nilRefused(isNil, CCSpriteBatchNode.batchNodeWithTexture, CCSpriteBatchNode, nil))
assert(CCSpriteBatchNode:batchNodeWithFile("no such file.png", 5) == nil)
local a = CCSprite:spriteWithBatchNode(batch, CCRect(0, 0, 8, 8))
local b = CCSprite:spriteWithBatchNode(batch, CCRect(8, 0, 8, 8))
batch:addChild(a, 1)
batch:addChild(b, -1)
batch:addChild(CCNode:node())  -- not a sprite: refused
assert(batch:getChildrenCount() == 2 and batch:getDescendants():count() == 2)
assert(b:getAtlasIndex() == 0 and a:getAtlasIndex() == 1)
assert(batch:atlasIndexForChild(a, 1) == 1 and batch:highestAtlasIndexInChild(a) == 1)
assert(batch:rebuildIndexInOrder(a, 1) == 2)
local batchCount = batch:retainCount()
local loose = CCSprite:spriteWithTexture(texture)
loose:setSpriteBatchNode(batch)
loose:setTextureAtlas(batch:getTextureAtlas())
assert(batch:retainCount() == batchCount, "a plain link")
assert(loose:getSpriteBatchNode() == batch)
pcall(loose.setSpriteBatchNode, loose, nil)
pcall(loose.setTextureAtlas, loose, nil)
batch:insertChild(loose, 99)
pcall(batch.insertChild, batch, nil, 0)
batch:removeChildAtIndex(7, true)
batch:removeSpriteFromAtlas(loose)
assert(batch:rebuildIndexInOrder(loose, 4) == 4)
a:setAtlasIndex(1000)
a:updateColor()
a:setAtlasIndex(1)
a:setDirty(true)
a:updateTransform()
assert(not a:isDirty())
pcall(batch.setTextureAtlas, batch, nil)
assert(batch:getTextureAtlas() ~= nil)
batch:increaseAtlasCapacity()
batch:removeChildAtIndex(0, true)
assert(batch:getDescendants():count() == 1)

-- Atlas nodes.
local atlas = CCAtlasNode:atlasWithTileFile(fixtures .. "tiles.png", 16, 16, 4)
assert(tolua.type(atlas) == "CCAtlasNode" and tolua.type(atlas:getTexture()) == "CCTexture2D")
assert(CCAtlasNode:atlasWithTileFile(fixtures .. "tiles.png", 0, 16, 4) == nil)
pcall(atlas.setTexture, atlas, nil)
assert(atlas:getTexture() ~= nil)

-- Animations: the one-argument form has no delay; the cache keeps the first.
local frames = CCMutableArray_CCSpriteFrame__:new_local()
frames:addObject(frame)
frames:addObject(CCSpriteFrame:frameWithTexture(texture, CCRect(8, 0, 8, 8)))
local animation = CCAnimation:animationWithFrames(frames)
assert(animation:getDelay() == 0)
assert(CCAnimation:animationWithFrames(frames, 0.5):getDelay() == 0.5)
animation:setName("walk")
assert(animation:getName() == "walk")
pcall(animation.addFrame, animation, nil)
animation:addFrameWithFileName("no such file.png")
animation:addFrameWithTexture(texture, CCRect(0, 0, 1, 1))
local animations = CCAnimationCache:sharedAnimationCache()
animations:addAnimation(animation, "walk")
animations:addAnimation(CCAnimation:animation(), "walk")
assert(animations:animationByName("walk") == animation)
assert(animations:animationByName("run") == nil)
s:setDisplayFrameWithAnimationName("walk", 1)
assert(s:getTextureRect().origin.x == 8)
s:setDisplayFrameWithAnimationName("walk", 3)
s:setDisplayFrameWithAnimationName("walk", -1)
s:setDisplayFrameWithAnimationName("nothing", 0)
assert(s:getTextureRect().origin.x == 8)
animations:removeAnimationByName("walk")

-- A purged cache leaves stale references behind, never a crash.
CCSpriteFrameCache:purgeSharedSpriteFrameCache()
CCAnimationCache:purgeSharedAnimationCache()
stepFrames(1)
ok = pcall(cache.removeSpriteFrames, cache)
assert(not ok, "the purged cache reads as null")
ok = pcall(animations.animationByName, animations, "walk")
assert(not ok)

-- The sprites draw through a frame, loose and batched.
local scene = CCScene:node()
-- Objects made before the last frame may be gone by now.
pcall(scene.addChild, scene, s)
pcall(scene.addChild, scene, CCSpriteBatchNode:batchNodeWithTexture(texture))
pcall(scene.addChild, scene, atlas)
CCDirector:sharedDirector():runWithScene(scene)
stepFrames(2)

-- Leave no texture behind: what nothing holds is freed by the cache purge.
scene:removeAllChildrenWithCleanup(true)
frames = nil
collectgarbage("collect")
stepFrames(1)
CCDirector:sharedDirector():purgeCachedData()
return true

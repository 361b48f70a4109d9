-- The way through the sample: the title scene's menu opens a stop, each
-- stop's scene is built from its parts when it opens (their scripts load
-- then, not at launch), and the back button returns to the title. What a
-- stop schedules runs while it is open.
local Tour = {}

local director = CCDirector:sharedDirector()
local scheduler = CCScheduler:sharedScheduler()
local winSize = director:getWinSize()

-- In menu order; the end-to-end tests' support names the same order.
Tour.stops = {
  {title = "Sprites and actions", parts = {"bootstrap.SquareActions", "bootstrap.Sprites"},
   hint = "Tap: the next square jumps"},
  {title = "Labels and text input", parts = {"bootstrap.Labels"}, hint = "Tap the field to type a name"},
  {title = "Tile map", parts = {"bootstrap.TileMap"}, hint = "Tap the meadow to plant or pick a flower"},
  {title = "Particles and effects", parts = {"bootstrap.Particles"}},
  {title = "Transitions", parts = {"bootstrap.Transitions"}, hint = "Tap the white door; shake for a flash"},
  {title = "Sound", parts = {"bootstrap.Sound"}, hint = "Tap anywhere for an effect"},
  {title = "Movie clips and widgets", parts = {"bootstrap.MovieClips", "bootstrap.Widgets", "bootstrap.Menus",
                                               "bootstrap.FrameworkNode"}},
  {title = "Native dialogs and sharing", parts = {"bootstrap.PlatformDemo", "bootstrap.ShareDemo"}},
  {title = "Platform login and user centre", parts = {"bootstrap.PlatformLogin", "bootstrap.PlatformUserCenter"}},
  {title = "Script HTTP request", parts = {"bootstrap.Greeting"}},
}

-- The open stop's number (0 is the title); its scheduled entries and parts.
Tour.openIndex = 0
local open = {entries = {}, parts = {}}

function Tour.everyFrame(fn)
  local entry = scheduler:scheduleScriptFunc(fn, 0, false)
  open.entries[entry] = true
  return entry
end

function Tour.cancel(entry)
  if not open.entries[entry] then return end
  open.entries[entry] = nil
  scheduler:unscheduleScriptEntry(entry)
end

local function leave()
  for entry in pairs(open.entries) do scheduler:unscheduleScriptEntry(entry) end
  for _, part in ipairs(open.parts) do
    if part.leave then part.leave() end
  end
  open = {entries = {}, parts = {}}
end

-- A plain dark ground behind a stop's parts.
local function newStage()
  local scene = CCScene:node()
  scene:addChild(CCLayerColor:layerWithColor(ccc4f(28, 32, 48, 255)), -10)
  return scene
end

-- A dark translucent band across the screen, under the header or the hint,
-- so they read over whatever a stop draws behind them (the Transitions
-- stop's yellow picture).
local function addBand(scene, y, height)
  local band = CCLayerColor:layerWithColorWidthHeight(ccc4f(0, 0, 0, 170), winSize.width, height)
  band:setPosition(0, y)
  scene:addChild(band, 19)
end

-- The title along the top, a back button at its left and a hint at the bottom.
function Tour.addHeader(scene, title, hint)
  addBand(scene, winSize.height - 2 * Tour.headerDrop, 2 * Tour.headerDrop)
  -- Centred when it clears the back button on both sides; else beside it,
  -- made smaller when it would not fit.
  local label = CCLabelTTF:labelWithString(title, "Arial", 16)
  local width = label:getContentSize().width
  local clear = Tour.backRight + 8
  if width <= winSize.width - 2 * clear then
    label:setPosition(winSize.width / 2, winSize.height - Tour.headerDrop)
  else
    local room = winSize.width - clear - 4
    if width > room then label:setScale(room / width) end
    label:setPosition(clear + math.min(width, room) / 2, winSize.height - Tour.headerDrop)
  end
  scene:addChild(label, 20)

  local back = CCMenuItemLabel:itemWithLabel(CCLabelTTF:labelWithString("< Back", "Arial", 16))
  back:setColor(ccc3(255, 220, 120))
  back:setPosition(Tour.backX, winSize.height - Tour.headerDrop)
  back:registerScriptTapHandler(function() Tour.back() end)
  local menu = CCMenu:node()
  menu:setPosition(0, 0)
  -- The menu's layer covers the screen: the framework's touches pass it by.
  menu:setIsTouchEnable(false)
  menu:addChild(back)
  scene:addChild(menu, 20)

  if hint then
    addBand(scene, 0, 24)
    local line = CCLabelTTF:labelWithString(hint, "Arial", 12)
    line:setColor(ccc3(200, 200, 210))
    line:setPosition(winSize.width / 2, 12)
    scene:addChild(line, 20)
  end
end
-- The back button's middle and right edge, and the header's distance from the top.
Tour.backX, Tour.backRight, Tour.headerDrop = 30, 60, 18

-- Replaces the running scene with stop `index`'s, its parts loaded now.
function Tour.open(index)
  local stop = Tour.stops[index]
  if not stop then return end
  leave()
  Tour.openIndex = index
  local scene = newStage()
  for _, name in ipairs(stop.parts) do
    local part = require(name)
    open.parts[#open.parts + 1] = part
    part.addTo(scene)
  end
  Tour.addHeader(scene, stop.title, stop.hint)
  CCLuaLog("hello: open " .. stop.title)
  director:replaceScene(scene)
end

function Tour.back()
  leave()
  Tour.openIndex = 0
  director:replaceScene(require("bootstrap.Title").scene())
end

-- Headless runs of a set length walk every stop by themselves: the run's
-- frames are shared out evenly between the title and the stops, and each
-- stop's parts may show themselves once while it is open. As a person would,
-- the walk goes back to the title before it opens the next stop (a frame
-- before, when a stop has more than two frames), leaving the stop and what it
-- opened.
function Tour.walk(frames)
  local share = math.floor(frames / (#Tour.stops + 1))
  if share < 1 then return end
  local frame, showAt = 0, nil
  scheduler:scheduleScriptFunc(function()
    frame = frame + 1
    if frame == showAt then
      for _, part in ipairs(open.parts) do
        if part.show then part.show() end
      end
    end
    if share > 2 and (frame + 1) % share == 0 and Tour.openIndex > 0 and Tour.openIndex < #Tour.stops then
      Tour.back()
    end
    if frame % share ~= 0 then return end
    local index = frame / share
    if index <= #Tour.stops then
      Tour.open(index)
      showAt = frame + math.floor(share / 3)
    end
  end, 0, false)
end

return Tour

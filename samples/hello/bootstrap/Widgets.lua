-- Widgets on the left: a button from the anim file that stops and starts
-- the movie clip's star, and a horizontal pager of three coloured pages that
-- a swipe turns.
require 'bootstrap.VLCallbacks'
local caption = require("bootstrap.Caption")

local Widgets = {playing = true, pageChanges = 0}

-- Points from the lower left.
Widgets.buttonSpot = {x = 44, y = 372, scale = 2}
Widgets.pagerRect = {x = 24, y = 296, width = 52, height = 44}

local pageColours = {ccc4f(220, 40, 40, 255), ccc4f(40, 200, 60, 255), ccc4f(50, 90, 230, 255)}

local function eventType(name) return InitStaticInt:getEventTypeFromStr(name) end

function Widgets.addTo(scene)
  local clip = require('bootstrap.MovieClips').clip
  local b = Widgets.buttonSpot
  local button = VLMovieClipFactory:getButtonByName("playButton")
  button:setPosition(b.x, b.y)
  button:setScale(b.scale)
  scene:addChild(button, 4)
  button:getEventDispatcher():addEventListenerScript(eventType("TOUCH_EVENT_CLICK"), 0, function()
    if Widgets.playing then clip:stop() else clip:play() end
    Widgets.playing = not Widgets.playing
    return 0
  end)
  Widgets.button = button
  local bounds = button:getBoundRect(true)
  Widgets.buttonCentre = {x = bounds.origin.x + bounds.size.width / 2, y = bounds.origin.y + bounds.size.height / 2}

  local r = Widgets.pagerRect
  local pager = VLHorPageScroller:node(0, #pageColours)
  pager:setPosition(r.x, r.y)
  pager:setVisibleRect(CCRect(0, 0, r.width, r.height), 0, 0, 0)
  for i, colour in ipairs(pageColours) do
    pager:insertElement(CCLayerColor:layerWithColorWidthHeight(colour, r.width, r.height), i - 1, false)
  end
  pager:refresh(true)
  pager:getEventDispatcher():addEventListenerScript(eventType("EVT_SCROLLER_DELAY_INIT_SCROLL_INDEX_CHANGE"), 0,
    function(event)
      Widgets.pageChanges = Widgets.pageChanges + 1
      CCLuaLog(string.format("hello: page %d", tolua.cast(event, "VLEventInt").intData))
      return 0
    end)
  scene:addChild(pager, 4)
  Widgets.pager = pager

  caption(scene, "plays / stops the star", 60, b.y + 22)
  caption(scene, "swipe the pages", r.x + r.width / 2, r.y - 10)
end

return Widgets

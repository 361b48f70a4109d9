-- Button, layout, scroller, stack, tab and navigation bindings.
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
dofile(here .. "support/script_functions.lua")
dispatchVLLuaFunctionVlEvent = commonFuncCallForTolua
local scene = dofile(here .. "support/anim_scene.lua")

local function nodes(count)
  local array = CCArray:array()
  for _ = 1, count do
    local node = CCNode:node()
    node:setContentSize(CCSize(10, 10))
    array:addObject(node)
  end
  return array
end

-- Buttons: fields, the factory, the class-wide mask switch, the colour types.
local button, asked = VLMovieClipFactory:getButtonByName("btnPlain")
assert(tolua.type(button) == "VLBaseButton" and asked == "btnPlain")
assert(button.buttonIntName == -1 and button.buttonStrName == "")
button.buttonIntName = 7.9
button.buttonStrName = "play"
assert(button.buttonIntName == 7 and button.buttonStrName == "play")
assert(button:getButtonStatus() == 1 and button:getIsButtonEnable())
assert(tolua.type(button:getMaskColor()) == "crane2d::ccColor4B")
assert(tolua.type(button:getColorMaskLayer()) == "crane2d::CCLayerColor")
button:setMaskColor(button:getMaskColor())
local bare = VLBaseButton:node("btnPics")
assert(bare:getButtonStatus() == -1 and bare:init() and bare:getButtonStatus() == 1)
assert(VLMovieClipFactory:getButtonByName("ghost") == nil)
assert(VLBaseButton.defaultAutoColorMaskEnable == true)
VLBaseButton.defaultAutoColorMaskEnable = false
assert(VLMovieClipFactory:getButtonByName("btnPlain"):getIsAutoColorMaskEnable() == false)
assert(button:getIsAutoColorMaskEnable() == true, "made before the change")
VLBaseButton.defaultAutoColorMaskEnable = true
local holder = VLMovieClip:node("withButton")
local nested, path = holder:getChildButtonByLongTagStr("btn")
assert(tolua.type(nested) == "VLBaseButton" and path == "btn")
local plain, plainPath = holder:getChildButtonByLongTagStr("btn.normal")
assert(plain == nil and plainPath == "btn.normal")
local down = VLTouchEvent(InitStaticInt:getEventTypeFromStr("TOUCH_EVENT_DOWN"), nil, nil, button)
local targets = {}
button:getEventDispatcher():addEventListenerScript(InitStaticInt:getEventTypeFromStr("TOUCH_EVENT_DOWN"), 0,
  function(event) targets[#targets + 1] = tolua.cast(event, "VLTouchEvent"):getButtonTarget() return 0 end, -1)
button:getEventDispatcher():dispatchEvent(down)
assert(#targets == 1 and targets[1] == button)
assert(button:getButtonStatus() == 3, "the button's own listener ran after the script's")

-- Layouts: insert without an index appends; without refresh only marks.
local layout = VLLayoutBase:node(2, 100, 10, 10)
local a, b = CCNode:node(), CCNode:node()
assert(layout:insertElement(a) == true and layout:insertElement(b) == true)
assert(layout:getElementAtIndex(1) == b and layout:getIsPosDirty() and a:getParent() == nil)
assert(layout:getElementAtIndex(5) == nil)
layout:refresh()
assert(a:getParent() ~= nil and not layout:getIsPosDirty())
local slots = VLLayoutWithDelayInit:node(2, 0, 0, 0, 10, 10, 1, 5)
assert(slots:insertElement(CCNode:node(), 2) == true and slots:getActualElement(2) ~= nil)
assert(slots:removeElementByIndex(9, true, true) == false)
assert(slots:removeAllExistElement(true) and slots:getElementCount() == 0)

-- The drag scroller's forms.
local row = VLScroller:node(nodes(4), CCRect(0, 0, 50, 50))
assert(row:getContentSize().width == 100 and row:getContentSize().height == 100)
assert(row:getInertia() == 20)
local point = row:getContainerPosition()
assert(tolua.type(point) == "CCPoint" and point.x == 0)
local empty = VLScroller:new(5, "x")
assert(tolua.type(empty) == "VLScroller" and empty:getInertia() == 15)
empty:delete()
assert(VLScroller:node(nodes(2), CCRect(0, 0, 50, 50), false, 1, 1, 10, 10, 0, 0, CCSize(7, 7)):getContentSize().width == 7)
row:moveWithAction(10, CCEaseIn:actionWithAction(CCMoveBy:actionWithDuration(1, CCPoint(0, 0)), 2))
row:removeItem(0)
scene:addChild(row)
row:delete()
assert(row:getInertia() == 20, "a scroller on the stage is not deleted")

-- The on-demand scroller: class fields, requests through a script callback.
VLScrollerWithDelayInit.defaultReturnDuration = 1.1
local duration = VLScrollerWithDelayInit.defaultReturnDuration
assert(duration ~= 1.1 and math.abs(duration - 1.1) < 1e-7, "a 32-bit 1.1: " .. duration)
VLScrollerWithDelayInit.defaultReturnDuration = 0.6
assert(VLScrollerWithDelayInit.maxSpeedDefault == 480 and VLScrollerWithDelayInit.fixedTimeInnerFactor == 60)
local list = VLScrollerWithDelayInit:node(2, 0, 0, 0, 100, 20, 1, 50, true)
assert(list:setVisibleRect(CCRect(0, 0, 100, 60), 0, 0, 1) == true)
assert(list:getBuffElementSize() == 1 and list:getIsScrollerTouchEnable())
local asks = {}
list:setLuaRequestElementCallback(0, function(index, scroller)
  assert(tolua.type(scroller) == "VLScrollerWithDelayInit", "the scroller is pushed")
  asks[#asks + 1] = index
  local element = CCNode:node()
  element:setContentSize(CCSize(100, 20))
  scroller:insertElement(element, index, false)
  return 0
end)
for _ = 1, 10 do list:checkAndRequestElements(true) end
assert(#asks == 5 and asks[1] == 0 and asks[5] == 4, "one slot per check: " .. #asks)
assert(list:getScrollDistanceInBound(-500, false, true) == -80)
assert(list:setToScrollIndex(50, false, false) == false)
assert(list:setToScrollIndex(10, false, true) == true and list:getScrollDistance() == 200)
list:refresh()
local pager = VLHorPageScroller:node(0, 3)
tolua.cast(pager, "VLScrollerWithDelayInit"):setVisibleRect(CCRect(0, 0, 200, 100), 0, 0, 0)
assert(pager:getDefaultElementWidth() == 200, "the page scroller's own setVisibleRect ran")
assert(pager:getIsMustStopAtFxiedIndex() and pager:getScrollIndex() == 0)
assert(tolua.type(VLVerSingleColScroller:node(4, 2)) == "VLVerSingleColScroller")

-- Stack, tab and navigation.
local tabs = VLTabControl:node()
assert(tabs:getCurrentIndex() == -1 and tabs:getDefaultIndex() == -1)
assert(tabs:addElement((VLMovieClipFactory:getButtonByName("btnPics")), -1) == 0)
assert(tabs:addElement((VLMovieClipFactory:getButtonByName("btnPics"))) == 1)
tabs:changeSelected(tabs:getBtnByIndex(1))
assert(tabs:getCurrentIndex() == 1)
tabs:removeElement(CCNode:node())
assert(tabs:getButtons():count() == 2, "an engine object that is no button changes nothing")
local withButtons = VLTabControl:node(tabs:getButtons())
assert(withButtons:getCurrentIndex() == -1 and withButtons:getDefaultIndex() == -1)
local container = CCNode:node()
scene:addChild(container)
local nav = VLViewNavController:new(container, tabs:getButtons(), nodes(2), 1, false)
assert(nav:getCurrentSelectIndex() == 1 and tolua.type(nav:getStackView()) == "VLStackView")
local stack = nav:getStackView()
stack:delete()
assert(stack:getCurrentShowIndex() == 1, "a stack view the controller holds is not deleted")
nav:changeNav(tabs:getBtnByIndex(0))
assert(nav:getCurrentSelectIndex() == 0)
nav:delete()
assert(nav.getStackView == nil or not pcall(nav.getStackView, nav), "a deleted controller reads as destroyed")
local own = VLStackView:new(container, nodes(2), 0)
own:setCurrentShowIndex(1)
own:removeElement(tolua.cast(own:getViews():objectAtIndex(0), "CCNode"))
assert(own:getCurrentShowIndex() == 0)
own:delete()
assert(not pcall(own.getCurrentShowIndex, own))
return true

-- The sample's texts (the scene's title is a system-font label): a frame
-- counter in the sample's bitmap font, a score in its character map, and a
-- name field that a tap opens for typing. The frame rate shows in the corner
-- while the scene is open.
local Tour = require("bootstrap.Tour")

local Labels = {}

local director = CCDirector:sharedDirector()
local winSize = director:getWinSize()

-- The field's tap area (GL points).
local fieldBox = {x = 60, y = 220, width = 200, height = 30}

local function inFieldBox(x, y)
  return x >= fieldBox.x and x <= fieldBox.x + fieldBox.width and y >= fieldBox.y and
         y <= fieldBox.y + fieldBox.height
end

function Labels.addTo(scene)
  local layer = CCLayer:node()
  scene:addChild(layer, 2)

  local counter = CCLabelBMFont:labelWithString("frame 0", "fonts/counter.fnt")
  counter:setColor(ccc3(180, 255, 180))
  counter:setPosition(winSize.width / 2, 320)
  layer:addChild(counter)
  Labels.counter = counter

  -- Cells of 16 x 24 pixels: 8 x 12 points on the retina screen.
  local score = CCLabelAtlas:labelWithString("0", "fonts/score.png", 8, 12, string.byte("0"))
  score:setPosition(winSize.width / 2 - 4, 170)
  layer:addChild(score)

  local field = CCTextFieldTTF:textFieldWithPlaceHolder("tap to type", CCSize(fieldBox.width, fieldBox.height),
                                                        CCTextAlignmentCenter, "Arial", 20)
  field:setAnchorPoint(CCPoint(0, 0))
  field:setPosition(fieldBox.x, fieldBox.y)
  layer:addChild(field)
  Labels.field = field

  -- A tap on the field opens the keyboard; typed text shows in it and a
  -- newline closes it again. Taps elsewhere go on.
  layer:registerScriptTouchHandler(function(phase, x, y)
    if phase == CCTOUCHBEGAN and inFieldBox(x, y) then
      field:attachWithIME()
      return true
    end
    return false
  end, false, -1, true)
  layer:setIsTouchEnabled(true)

  director:setDisplayFPS(true)

  local frames = 0
  Tour.everyFrame(function()
    frames = frames + 1
    counter:setString("frame " .. frames)
    if frames % 60 == 0 then score:setString(tostring(math.floor(frames / 60) * 10)) end
  end)
end

function Labels.leave()
  director:setDisplayFPS(false)
  Labels.field:detachWithIME()
end

return Labels

-- A small grey caption centred at (x, y) in points from the lower left, naming
-- the control beside it.
return function(scene, text, x, y)
  local label = CCLabelTTF:labelWithString(text, "Arial", 11)
  label:setColor(ccc3(190, 190, 205))
  label:setPosition(x, y)
  scene:addChild(label, 4)
  return label
end

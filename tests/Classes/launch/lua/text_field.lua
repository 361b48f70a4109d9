-- Text-field bindings: both factories, attach and detach, the input and the
-- placeholder with its colour.
local field = CCTextFieldTTF:textFieldWithPlaceHolder("name", "Arial", 20)
assert(tolua.type(field) == "CCTextFieldTTF")
assert(field:getPlaceHolder() == "name" and field:getString() == "" and field:getCharCount() == 0)
local grey = field:getColorSpaceHolder()
assert(grey.r == 127 and grey.g == 127 and grey.b == 127)
grey.r = 1
assert(field:getColorSpaceHolder().r == 127, "a copy")
field:setColorSpaceHolder(ccc3(1, 2, 3))
assert(field:getColorSpaceHolder().b == 3)

field:setString("h\195\169llo")
assert(field:getString() == "h\195\169llo" and field:getCharCount() == 5)
field:setString(nil)
assert(field:getString() == "" and field:getCharCount() == 0)
field:setPlaceHolder("other")
assert(field:getPlaceHolder() == "other")

local boxed = CCTextFieldTTF:textFieldWithPlaceHolder("box", CCSize(120, 30), CCTextAlignmentLeft, "Arial", 16)
assert(boxed:getContentSize().width == 120 and boxed:getPlaceHolder() == "box")
boxed:retain()

assert(field:attachWithIME() == true)
assert(boxed:attachWithIME() == true, "a second field takes the keyboard")
assert(field:detachWithIME() == false, "no longer attached")
assert(boxed:detachWithIME() == true)
assert(boxed:detachWithIME() == false)
boxed:release()

-- Functions of the label base.
field:setPosition(10, 20)
assert(field:getPositionX() == 10)
local ok, err = pcall(field.attachWithIME, nil)
assert(not ok and err:find("CCTextFieldTTF", 1, true), err)
return true

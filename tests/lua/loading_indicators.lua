-- The loading indicators reach the scripts as plain values that the native
-- side keeps: no Lua id, and an indicator a script was given still answers
-- frames later, after the frame's autorelease pool has drained.
local shared = VLMBProgressHUD:getInstance()
assert(shared and shared == VLMBProgressHUD:getInstance())
local made = {shared = shared, window = VLMBProgressHUD:initWithWindow(), view = VLMBProgressHUD:initWithView()}
for name, hud in pairs(made) do
  assert(hud, name)
  assert(testhost.luaId(hud) == 0, name .. " is pushed as a plain value")
end

stepFrames(2)
for name, hud in pairs(made) do
  assert(not testhost.isNull(hud), name .. " is still there")
  hud:show(false)
  hud:hide(false)
end
return true

-- The globals the shell calls by name besides the framework's callbacks
-- (bootstrap/VLCallbacks.lua) and the platform tool's answers
-- (bootstrap/PlatformAnswers.lua). Loaded at launch with those two, so a
-- focus loss, a script error or a native answer in the first scene finds
-- its function.
local design = require("bootstrap.AppInfo")

-- The shell reports a script error here (unless it posts the report itself):
-- the sample keeps it in its log file.
function VLLogLuaError(operation, line, message)
  design.logger:error(string.format("hello: script error in %s (%d): %s", tostring(operation), line or 0,
                                    tostring(message)))
end

-- The application went to the background (the window lost its focus): what
-- the tour keeps in user defaults is written now, as a phone may end the game
-- from there.
function calledWhenApplicationDidEnterBackground()
  CCUserDefault:sharedUserDefault():flush()
  design.logger:info("hello: in the background")
end

-- The sample names its assets by file, never by key: no key has a path of
-- its own, and the framework then uses the name as it stands.
function vlGetRealFullPathByKeyName(key)
  return nil
end

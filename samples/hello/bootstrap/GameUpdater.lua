-- The sample's first script: the title scene, from which the tour's menu
-- opens each capability's scene. Headless runs of a set length walk the
-- tour by themselves.
local director = CCDirector:sharedDirector()
local design = require("bootstrap.AppInfo")
local Tour = require("bootstrap.Tour")
-- Every global the shell calls by name is there before the first frame.
require("bootstrap.VLCallbacks")
require("bootstrap.PlatformAnswers")
require("bootstrap.HostGlobals")

director:runWithScene(require("bootstrap.Title").scene())

local frames = 0
CCScheduler:sharedScheduler():scheduleScriptFunc(function(dt)
  frames = frames + 1
  if frames % 30 == 0 then
    design.logger:info(string.format("hello: frame %d of the %.0f x %.0f design", frames, design.width, design.height))
  end
end, 0, false)

-- The shell names the run's length when its clock is stepped for a set
-- number of frames.
local steppedFrames = AppInformation:getInstance():getValue("stepped_frames")
if tonumber(steppedFrames) then Tour.walk(tonumber(steppedFrames)) end

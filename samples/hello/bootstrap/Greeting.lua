-- One HTTP request through the script task queue: on the scene's first frame
-- the greeting is asked of a local address (the end-to-end test serves the
-- sample's greeting.json there), and the reply's text shows in the middle
-- when its task comes back; without a server the label tells the task's
-- status.
local Tour = require("bootstrap.Tour")

local Greeting = {}

greeting = {url = "http://127.0.0.1:8642/greeting.json"}

-- Tasks asked by earlier visits: a reply that comes after its scene closed
-- is dropped when it reaches the head of the finished tasks.
local earlier = {}

function Greeting.addTo(scene)
  local winSize = CCDirector:sharedDirector():getWinSize()
  local asked = CCLabelTTF:labelWithString("asking " .. greeting.url, CCSize(winSize.width - 20, 40),
                                           CCTextAlignmentCenter, "Arial", 12)
  asked:setColor(ccc3(200, 200, 210))
  asked:setPosition(winSize.width / 2, winSize.height / 2 + 50)
  scene:addChild(asked, 3)
  local label = CCLabelTTF:labelWithString("waiting for the reply", "Arial", 18)
  label:setPosition(winSize.width / 2, winSize.height / 2)
  scene:addChild(label, 3)
  greeting.label = label

  local manager = CommunicationManager:instance()
  local task, entry
  entry = Tour.everyFrame(function()
    if not task then
      task = manager:addJsonTaskWithTimeout("{}", greeting.url, 5000, 3)
      return
    end
    local id = manager:getFinishedTaskID()
    if earlier[id] then
      earlier[id] = nil
      manager:removeFinishedTask(id)
      return
    end
    if id ~= task then return end
    greeting.status = manager:getFinishedTaskStatus(id)
    local ok, reply = pcall(cjson.decode, manager:getJsonTaskResponse(id) or "")
    greeting.text = ok and type(reply) == "table" and reply.greeting or nil
    label:setString(greeting.text or string.format("no greeting (status %d)", greeting.status))
    manager:removeFinishedTask(id)
    task = nil
    Tour.cancel(entry)
  end)
  Greeting.leave = function()
    if task then earlier[task] = true end
  end
end

return Greeting

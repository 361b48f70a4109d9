-- One HTTP request through the script task queue: on the first frame the
-- greeting is asked of a local address (the end-to-end test serves the
-- sample's greeting.json there), and the reply's text shows near the top when
-- its task comes back; without a server the label tells the task's status.
greeting = {url = "http://127.0.0.1:8642/greeting.json"}

return function(scene)
  local winSize = CCDirector:sharedDirector():getWinSize()
  local label = CCLabelTTF:labelWithString("", "Arial", 12)
  label:setPosition(winSize.width / 2, winSize.height - 12)
  scene:addChild(label, 3)
  greeting.label = label

  local manager = CommunicationManager:instance()
  local task, entry
  local function poll()
    if not task then
      task = manager:addJsonTaskWithTimeout("{}", greeting.url, 5000, 3)
      return
    end
    local id = manager:getFinishedTaskID()
    if id ~= task then return end
    greeting.status = manager:getFinishedTaskStatus(id)
    local ok, reply = pcall(cjson.decode, manager:getJsonTaskResponse(id) or "")
    greeting.text = ok and type(reply) == "table" and reply.greeting or nil
    label:setString(greeting.text or string.format("no greeting (status %d)", greeting.status))
    manager:removeFinishedTask(id)
    CCScheduler:sharedScheduler():unscheduleScriptEntry(entry)
  end
  entry = CCScheduler:sharedScheduler():scheduleScriptFunc(poll, 0, false)
end

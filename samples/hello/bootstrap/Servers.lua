-- Where the tour's servers are, read from the sample's configuration (the
-- greeting's address from tour_settings.json, the platform's account server
-- from bridge_settings.json, which the platform itself is configured from),
-- and the one place that asks them through the script task queue: each
-- finished request goes back to whoever asked, whichever stop is open by then.
local Servers = {}

local function readSettings(name)
  local path = CCFileUtils:fullPathFromRelativePath(name)
  local file = path and io.open(path, "rb")
  if not file then return {} end
  local text = file:read("*a")
  file:close()
  local ok, settings = pcall(cjson.decode, text)
  return ok and type(settings) == "table" and settings or {}
end

Servers.greeting = readSettings("tour_settings.json").greeting_url
Servers.account = readSettings("bridge_settings.json").platform_server

-- What a stop shows when nothing listens at its server's address: a task's
-- status is 3000 plus libcurl's code, 7 for "could not connect".
Servers.notRunningHint = "The server is not running.\nStart the tour with ./dev run"
function Servers.notRunning(status)
  return status == 3007
end

local manager = CommunicationManager:instance()
local scheduler = CCScheduler:sharedScheduler()
local waiting, pending, entry = {}, 0, nil

local function collect()
  local id = manager:getFinishedTaskID()
  while id >= 0 do
    local done = waiting[id]
    -- Another script's task stays for that script to take.
    if not done then break end
    waiting[id] = nil
    pending = pending - 1
    local status, reply = manager:getFinishedTaskStatus(id), manager:getJsonTaskResponse(id)
    manager:removeFinishedTask(id)
    done(status, reply)
    id = manager:getFinishedTaskID()
  end
  if pending == 0 and entry then
    scheduler:unscheduleScriptEntry(entry)
    entry = nil
  end
end

-- Posts an empty JSON body to the address; `done(status, reply text)` runs on
-- the frame after the answer (status 0) or the failure.
function Servers.ask(url, done)
  if type(url) ~= "string" then return done(-1, nil) end
  local id = manager:addJsonTaskWithTimeout("{}", url, 5000, 3)
  waiting[id] = done
  pending = pending + 1
  if not entry then entry = scheduler:scheduleScriptFunc(collect, 0, false) end
end

return Servers

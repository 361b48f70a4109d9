-- Shared by the sqlite3 scripts: runs a table of {name, function} cases and
-- checks raised errors and released script values.
local M = {}

function M.raises(text, f, ...)
  local ok, err = pcall(f, ...)
  assert(not ok, "expected an error with: " .. text)
  assert(tostring(err):find(text, 1, true), "unexpected error: " .. tostring(err))
end

-- True once nothing but the weak table holds its values.
function M.released(weak)
  collectgarbage()
  collectgarbage()
  return next(weak) == nil
end

function M.weak(...)
  return setmetatable({...}, {__mode = "v"})
end

function M.tempPath()
  local path = os.tmpname()
  os.remove(path)
  return path
end

function M.run(cases)
  for _, case in ipairs(cases) do
    local ok, err = pcall(case[2])
    assert(ok, case[1] .. ": " .. tostring(err))
  end
  collectgarbage()
  collectgarbage()
  return true
end

return M

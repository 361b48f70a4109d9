-- Online backups: copying whole or in steps, progress figures, finishing,
-- and backups whose databases close or are dropped.
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
local t = dofile(here .. "support/sqlite_cases.lua")

local function source(rows)
  local db = sqlite3.open_memory()
  db:exec("PRAGMA page_size = 1024; CREATE TABLE t (x)")
  local insert = db:prepare("INSERT INTO t VALUES (?)")
  for i = 1, rows do
    insert:bind_values(string.rep("r", 500) .. i)
    insert:step()
    insert:reset()
  end
  insert:finalize()
  return db
end

local function count(db)
  for n in db:urows("SELECT count(*) FROM t") do return n end
end

local cases = {
  {"a whole copy", function()
    local from, to = source(10), sqlite3.open_memory()
    local backup = assert(sqlite3.backup_init(to, "main", from, "main"))
    assert(tostring(backup):find("^sqlite backup %(0x"))
    assert(backup:step(-1) == sqlite3.DONE)
    assert(backup:remaining() == 0 and backup:pagecount() > 1)
    assert(backup:finish() == sqlite3.OK)
    assert(count(to) == 10)
    from:close()
    to:close()
  end},

  {"a copy in steps", function()
    local from, to = source(20), sqlite3.open_memory()
    local backup = sqlite3.backup_init(to, "main", from, "main")
    assert(backup:step(1) == sqlite3.OK)
    local total, left = backup:pagecount(), backup:remaining()
    assert(total > 2 and left == total - 1)
    local steps = 1
    while backup:step(1) == sqlite3.OK do
      steps = steps + 1
      assert(backup:remaining() == total - steps)
    end
    assert(backup:remaining() == 0 and steps + 1 == total)
    backup:finish()
    assert(count(to) == 20)
    from:close()
    to:close()
  end},

  {"refused backups", function()
    local db, other = source(1), sqlite3.open_memory()
    assert(sqlite3.backup_init(db, "main", db, "main") == nil)
    assert(db:errmsg():find("source and destination must be distinct", 1, true))
    assert(sqlite3.backup_init(other, "main", db, "nowhere") == nil)
    assert(other:errmsg():find("unknown database nowhere", 1, true))
    t.raises("string expected", sqlite3.backup_init, other, "main", db)
    t.raises("lsqlite3.database expected", sqlite3.backup_init, other, "main", "db", "main")
    db:close()
    t.raises("closed", sqlite3.backup_init, other, "main", db, "main")
    other:close()
  end},

  {"a finished backup", function()
    local from, to = source(1), sqlite3.open_memory()
    local backup = sqlite3.backup_init(to, "main", from, "main")
    assert(backup:finish() == sqlite3.OK)
    assert(tostring(backup) == "sqlite backup (finished)")
    for _, method in ipairs({"step", "remaining", "pagecount", "finish"}) do
      t.raises("finished", backup[method], backup, 1)
    end
    t.raises("lsqlite3.backup expected", backup.step, from, 1)
    from:close()
    to:close()
  end},

  {"step counts", function()
    local from, to = source(5), sqlite3.open_memory()
    local backup = sqlite3.backup_init(to, "main", from, "main")
    t.raises("number expected", backup.step, backup, "all")
    t.raises("number expected", backup.step, backup)
    assert(backup:step(1e300) == sqlite3.DONE)
    backup:finish()
    backup = sqlite3.backup_init(to, "main", from, "main")
    assert(backup:step(0) == sqlite3.OK and backup:step(-1e300) == sqlite3.DONE)
    backup:finish()
    from:close()
    to:close()
  end},

  {"closing a database finishes its backups", function()
    for _, closing in ipairs({"source", "target"}) do
      local dbs = {source = source(20), target = sqlite3.open_memory()}
      local backup = sqlite3.backup_init(dbs.target, "main", dbs.source, "main")
      assert(backup:step(1) == sqlite3.OK)
      assert(dbs[closing]:close() == sqlite3.OK, closing)
      t.raises("finished", backup.step, backup, -1)
      for name, db in pairs(dbs) do
        if name ~= closing then assert(db:exec("SELECT 1") == sqlite3.OK) db:close() end
      end
    end
  end},

  {"a backup keeps its databases", function()
    local backup = sqlite3.backup_init(sqlite3.open_memory(), "main", source(3), "main")
    collectgarbage()
    collectgarbage()
    assert(backup:step(-1) == sqlite3.DONE)
    local weak = t.weak(backup)
    backup = nil
    assert(t.released(weak), "an unfinished backup is finished when dropped")
  end},

  {"a busy handler inside a step", function()
    local path = t.tempPath()
    local target = assert(sqlite3.open(path))
    target:exec("CREATE TABLE t (x)")
    local holder = assert(sqlite3.open(path))
    holder:exec("BEGIN EXCLUSIVE")
    local from = source(2)
    local backup = sqlite3.backup_init(target, "main", from, "main")
    local answers = {}
    target:busy_handler(function()
      answers.close = select(2, pcall(target.close, target))
      answers.closeSource = select(2, pcall(from.close, from))
      answers.step = select(2, pcall(backup.step, backup, 1))
      answers.finish = select(2, pcall(backup.finish, backup))
      return false
    end)
    assert(backup:step(-1) == sqlite3.BUSY)
    assert(answers.close:find("own callbacks", 1, true))
    assert(answers.closeSource:find("while one of its backups steps", 1, true))
    assert(answers.step:find("stepping", 1, true) and answers.finish:find("stepping", 1, true))
    holder:exec("COMMIT")
    assert(backup:step(-1) == sqlite3.DONE and backup:finish() == sqlite3.OK)
    assert(count(target) == 2)
    holder:close()
    target:close()
    from:close()
    os.remove(path)
  end},
}

return t.run(cases)

-- Database objects: exec and its callback, prepare, counters, closing, and
-- the handlers and hooks, including callbacks that raise or close their
-- database.
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
local t = dofile(here .. "support/sqlite_cases.lua")

local function numbers(count)
  local db = sqlite3.open_memory()
  db:exec("CREATE TABLE n (i INTEGER PRIMARY KEY, v)")
  for i = 1, count do db:exec("INSERT INTO n (v) VALUES (" .. i * 10 .. ")") end
  return db
end

local function collectRows(db, sql, answer)
  local seen = {}
  local rc = db:exec(sql, function(udata, columns, values, names)
    seen[#seen + 1] = {udata = udata, columns = columns, values = values, names = names}
    return answer(#seen)
  end, "ud")
  return rc, seen
end

-- Two connections to one file: the first holds a write lock.
local function lockedPair()
  local path = t.tempPath()
  local holder = assert(sqlite3.open(path))
  holder:exec("CREATE TABLE t (x); BEGIN EXCLUSIVE")
  local waiter = assert(sqlite3.open(path))
  return holder, waiter, function() holder:close() waiter:close() os.remove(path) end
end

local cases = {
  {"exec callback answers", function()
    local answers = {
      {"0 goes on", function() return 0 end, sqlite3.OK, 3},
      {"non-zero aborts", function(n) return n == 2 and 1 or 0 end, sqlite3.ABORT, 2},
      {"nothing aborts", function() end, sqlite3.ABORT, 1},
      {"a string aborts", function() return "go" end, sqlite3.ABORT, 1},
      {"an error aborts", function() error("no thanks") end, sqlite3.ABORT, 1},
      {"a table error aborts", function() error({}) end, sqlite3.ABORT, 1},
    }
    local db = numbers(3)
    for _, case in ipairs(answers) do
      local rc, seen = collectRows(db, "SELECT i, v, NULL AS z FROM n ORDER BY i", case[2])
      assert(rc == case[3] and #seen == case[4], case[1])
    end
    assert(db:errcode() == sqlite3.ABORT and db:errmsg() == "query aborted")
    local _, seen = collectRows(db, "SELECT i, v, NULL AS z FROM n ORDER BY i", function() return 0 end)
    local row = seen[1]
    assert(row.udata == "ud" and row.columns == 3)
    assert(row.values[1] == "1" and row.values[2] == "10" and row.values[3] == nil)
    assert(row.names[1] == "i" and row.names[3] == "z")
    assert(db:execute("UPDATE n SET v = 0") == sqlite3.OK and db:changes() == 3)
    db:close()
  end},

  {"exec with wrong arguments", function()
    local db = numbers(1)
    t.raises("function expected", db.exec, db, "SELECT 1", "callback")
    t.raises("string expected", db.exec, db, {})
    t.raises("lsqlite3.database expected", db.exec, {}, "SELECT 1")
    t.raises("lsqlite3.database expected", db.exec, sqlite3, "SELECT 1")
    assert(db:exec(42) == sqlite3.ERROR)
    db:close()
  end},

  {"error codes and messages", function()
    local db = numbers(1)
    assert(db:exec("SELECT * FROM missing") == sqlite3.ERROR)
    assert(db:errcode() == sqlite3.ERROR and db:error_code() == sqlite3.ERROR)
    assert(db:errmsg() == "no such table: missing" and db:error_message() == db:errmsg())
    assert(db:exec("SELECT 1") == sqlite3.OK and db:errcode() == sqlite3.OK)
    db:close()
  end},

  {"prepare returns the unused text", function()
    local db = numbers(2)
    local answers = {
      {"SELECT 1; SELECT 2", true, " SELECT 2"},
      {"SELECT 1", true, ""},
      {"", false, ""},
      {"  -- only a comment", false, ""},
    }
    for _, case in ipairs(answers) do
      local stmt, tail = db:prepare(case[1])
      assert(stmt ~= nil and stmt:isopen() == case[2] and tail == case[3], case[1])
      if case[2] then stmt:finalize() end
    end
    local empty = db:prepare("")
    t.raises("finalized", empty.step, empty)
    local stmt, code, message = db:prepare("SELECT FROM WHERE")
    assert(stmt == nil and code == sqlite3.ERROR and message:find("syntax error", 1, true))
    stmt, code = db:prepare("SELECT * FROM missing")
    assert(stmt == nil and code == sqlite3.ERROR and db:errmsg() == "no such table: missing")
    db:close()
  end},

  {"row iterators", function()
    local db = numbers(3)
    t.raises("no such table", function() for _ in db:rows("SELECT * FROM missing") do end end)
    t.raises("no SQL statement", db.nrows, db, "")
    local sum = 0
    for row in db:nrows("SELECT v FROM n") do sum = sum + row.v end
    assert(sum == 60)
    -- An error while stepping raises and ends the iteration.
    db:create_function("fail_at", 1, function(ctx, i) if i == 2 then error("row two") end ctx:result(i) end)
    local seen = 0
    t.raises("row two", function() for _ in db:urows("SELECT fail_at(i) FROM n ORDER BY i") do seen = seen + 1 end end)
    assert(seen == 1)
    db:close()
  end},

  {"counters", function()
    local db = numbers(0)
    assert(db:last_insert_rowid() == 0 and db:total_changes() == 0)
    db:exec("INSERT INTO n (v) VALUES (1), (2), (3)")
    assert(db:changes() == 3 and db:last_insert_rowid() == 3)
    db:exec("CREATE TRIGGER twice AFTER UPDATE ON n BEGIN INSERT INTO n (v) VALUES (0); END")
    db:exec("UPDATE n SET v = v + 1 WHERE i = 1")
    assert(db:changes() == 1, "trigger changes are not counted")
    assert(db:total_changes() == 5, "but counted in the total")
    db:close()
  end},

  {"db_filename", function()
    local path = t.tempPath()
    local file = assert(sqlite3.open(path))
    assert(file:db_filename("main") == path)
    assert(file:db_filename("nowhere") == nil)
    file:close()
    os.remove(path)
    local memory = sqlite3.open_memory()
    assert(memory:db_filename("main") == "")
    t.raises("string expected", memory.db_filename, memory)
    memory:close()
  end},

  {"closing twice and closed objects", function()
    local db = numbers(1)
    assert(db:isopen() and tostring(db):find("^sqlite database %(0x"))
    assert(db:close() == sqlite3.OK)
    assert(not db:isopen() and tostring(db) == "sqlite database (closed)")
    t.raises("closed", db.close, db)
    for _, method in ipairs({"exec", "prepare", "rows", "errcode", "changes", "busy_timeout", "interrupt",
                             "create_function", "trace", "close_vm", "load_extension"}) do
      t.raises("closed", db[method], db, "SELECT 1")
    end
  end},

  {"close finalizes statements and keeps nothing", function()
    local db = numbers(3)
    local stmt = db:prepare("SELECT v FROM n")
    assert(stmt:step() == sqlite3.ROW)
    local iterator, temporary = db:rows("SELECT v FROM n")
    iterator(temporary)
    local weak = t.weak(db)
    assert(db:close() == sqlite3.OK)
    assert(not stmt:isopen() and not temporary:isopen())
    assert(iterator(temporary) == nil, "a finished iterator gives no more rows")
    db, stmt, iterator, temporary = nil, nil, nil, nil
    assert(t.released(weak))
  end},

  {"a statement keeps its database", function()
    local stmt = numbers(2):prepare("SELECT count(*) FROM n")
    collectgarbage()
    collectgarbage()
    assert(stmt:step() == sqlite3.ROW and stmt:get_value(0) == 2)
  end},

  {"close_vm", function()
    local db = numbers(2)
    local own = db:prepare("SELECT 1")
    local iterator, temporary = db:urows("SELECT v FROM n")
    assert(iterator(temporary) == 10)
    assert(db:close_vm(true) == nil)
    assert(own:isopen() and not temporary:isopen())
    db:close_vm()
    assert(not own:isopen())
    assert(db:exec("SELECT 1") == sqlite3.OK)
    db:close()
  end},

  {"interrupt", function()
    local db = numbers(1)
    db:create_function("stop", 0, function(ctx) db:interrupt() ctx:result(0) end)
    assert(db:exec("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT stop() FROM c")
           == sqlite3.INTERRUPT)
    assert(db:exec("SELECT 1") == sqlite3.OK, "the next query runs")
    db:close()
  end},

  {"busy handler", function()
    local holder, waiter, done = lockedPair()
    local calls = {}
    assert(waiter:busy_handler(function(udata, tries)
      calls[#calls + 1] = {udata, tries}
      return tries < 2
    end, "ud") == nil)
    assert(waiter:exec("SELECT * FROM t") == sqlite3.BUSY)
    assert(#calls == 3 and calls[1][1] == "ud" and calls[1][2] == 0 and calls[3][2] == 2)
    local answers = {{false, 1}, {0, 1}, {"again", 3}, {function() error("busy") end, 1}}
    for _, case in ipairs(answers) do
      local count = 0
      waiter:busy_handler(function()
        count = count + 1
        if type(case[1]) == "function" then case[1]() end
        return count < 3 and case[1]
      end)
      assert(waiter:exec("SELECT * FROM t") == sqlite3.BUSY and count == case[2], tostring(case[1]))
    end
    waiter:busy_handler(function() holder:exec("COMMIT") return true end)
    assert(waiter:exec("SELECT * FROM t") == sqlite3.OK, "a retry after the lock goes succeeds")
    holder:exec("BEGIN EXCLUSIVE")
    waiter:busy_handler(nil)
    assert(waiter:exec("SELECT * FROM t") == sqlite3.BUSY)
    done()
  end},

  {"busy timeout replaces the handler", function()
    local holder, waiter, done = lockedPair()
    local called = false
    waiter:busy_handler(function() called = true end)
    waiter:busy_timeout(0)
    assert(waiter:exec("SELECT * FROM t") == sqlite3.BUSY and not called)
    waiter:busy_timeout(1e300)  -- clamped; never waited on here
    waiter:busy_timeout(-1e300)
    assert(waiter:exec("SELECT * FROM t") == sqlite3.BUSY)
    t.raises("number expected", waiter.busy_timeout, waiter, "soon")
    t.raises("function expected", waiter.busy_handler, waiter, 5)
    done()
  end},

  {"progress handler", function()
    local db = numbers(1)
    local long = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 2000) SELECT count(*) FROM c"
    local answers = {
      {"nothing goes on", function() end, sqlite3.OK},
      {"0 goes on", function() return 0 end, sqlite3.OK},
      {"false goes on", function() return false end, sqlite3.OK},
      {"1 interrupts", function() return 1 end, sqlite3.INTERRUPT},
      {"true interrupts", function() return true end, sqlite3.INTERRUPT},
      {"an error interrupts", function() error("stop") end, sqlite3.INTERRUPT},
    }
    for _, case in ipairs(answers) do
      local calls, udata = 0, nil
      db:progress_handler(10, function(u) calls = calls + 1 udata = u return case[2]() end, "ud")
      assert(db:exec(long) == case[3] and calls > 0 and udata == "ud", case[1])
    end
    local calls = 0
    db:progress_handler(10, nil)
    assert(db:exec(long) == sqlite3.OK and calls == 0)
    db:progress_handler(1e300, function() calls = calls + 1 end)
    db:progress_handler(-5, function() calls = calls + 1 end)
    assert(db:exec(long) == sqlite3.OK and calls == 0, "no count of operations calls nothing")
    t.raises("number expected", db.progress_handler, db, nil, function() end)
    db:close()
  end},

  {"commit and rollback hooks", function()
    local db = numbers(0)
    local commits, rollbacks = {}, {}
    db:rollback_hook(function(udata) rollbacks[#rollbacks + 1] = udata end, "rb")
    local answers = {
      {"nil commits", function() end, sqlite3.OK, 1},
      {"false commits", function() return false end, sqlite3.OK, 2},
      {"true rolls back", function() return true end, sqlite3.CONSTRAINT, 2},
      {"0 rolls back", function() return 0 end, sqlite3.CONSTRAINT, 2},
      {"an error rolls back", function() error("veto") end, sqlite3.CONSTRAINT, 2},
    }
    for _, case in ipairs(answers) do
      db:commit_hook(function(udata) commits[#commits + 1] = udata return case[2]() end, "cm")
      assert(db:exec("INSERT INTO n (v) VALUES (1)") == case[3], case[1])
      local count
      for c in db:urows("SELECT count(*) FROM n") do count = c end
      assert(count == case[4], case[1])
    end
    assert(#commits == 5 and commits[1] == "cm")
    assert(#rollbacks == 3 and rollbacks[1] == "rb")
    db:commit_hook(nil)
    db:exec("BEGIN; INSERT INTO n (v) VALUES (1); ROLLBACK")
    assert(#rollbacks == 4)
    db:close()
  end},

  {"update hook", function()
    local db = numbers(0)
    local seen = {}
    db:update_hook(function(udata, op, dbname, tname, rowid) seen[#seen + 1] = {udata, op, dbname, tname, rowid} end,
                   "ud")
    db:exec("INSERT INTO n (v) VALUES (5); UPDATE n SET v = 6; DELETE FROM n WHERE i > 0")
    assert(#seen == 3)
    assert(seen[1][1] == "ud" and seen[1][2] == sqlite3.INSERT and seen[1][3] == "main" and seen[1][4] == "n")
    assert(seen[1][5] == 1 and seen[2][2] == sqlite3.UPDATE and seen[3][2] == sqlite3.DELETE)
    db:update_hook(function() error("ignored") end)
    assert(db:exec("INSERT INTO n (v) VALUES (7)") == sqlite3.OK, "a hook's error changes nothing")
    db:update_hook(nil)
    db:exec("INSERT INTO n (v) VALUES (8)")
    assert(#seen == 3)
    db:close()
  end},

  {"trace", function()
    local db = numbers(0)
    local traced = {}
    db:trace(function(udata, sql) traced[#traced + 1] = udata .. ":" .. sql end, "ud")
    local stmt = db:prepare("SELECT ? + 1")
    stmt:bind_values("x")
    stmt:step()
    stmt:finalize()
    db:exec("SELECT 2")
    assert(traced[1] == "ud:SELECT 'x' + 1" and traced[2] == "ud:SELECT 2")
    db:trace(nil)
    db:exec("SELECT 3")
    assert(#traced == 2)
    db:close()
  end},

  {"callbacks that close their database", function()
    local db = numbers(2)
    local errors = {}
    local function closeIt()
      local ok, err = pcall(db.close, db)
      errors[#errors + 1] = err
      assert(not ok)
      local ok2 = pcall(db.close_vm, db)
      assert(not ok2)
      error(err)
    end
    db:create_function("close_it", 0, closeIt)
    assert(db:exec("SELECT close_it()") == sqlite3.ERROR and db:errmsg():find("own callbacks", 1, true))
    assert(db:exec("SELECT i FROM n", closeIt) == sqlite3.ABORT)
    db:update_hook(closeIt)
    assert(db:exec("INSERT INTO n (v) VALUES (1)") == sqlite3.OK)
    db:update_hook(nil)
    db:commit_hook(closeIt)
    assert(db:exec("INSERT INTO n (v) VALUES (1)") == sqlite3.CONSTRAINT)
    db:commit_hook(nil)
    db:progress_handler(1, closeIt)
    assert(db:exec("SELECT 1") == sqlite3.INTERRUPT)
    db:progress_handler(1, nil)
    db:create_collation("CLOSING", function() closeIt() end)
    assert(db:exec("SELECT 'a' < 'b' COLLATE CLOSING") == sqlite3.INTERRUPT)
    assert(#errors == 6)
    for _, err in ipairs(errors) do
      assert(err:find("cannot close a database inside one of its own callbacks", 1, true))
    end
    assert(db:isopen() and db:exec("SELECT 1") == sqlite3.OK)
    assert(db:close() == sqlite3.OK)
  end},

  {"a closed database leaks nothing it held", function()
    local function hooked()
      local db = numbers(1)
      local holders = {}
      local function keep(f) holders[#holders + 1] = f return f end
      db:busy_handler(keep(function() end), {})
      db:progress_handler(100, keep(function() end), {})
      db:commit_hook(keep(function() end), {})
      db:rollback_hook(keep(function() end), {})
      db:update_hook(keep(function() end), {})
      db:trace(keep(function() end), {})
      db:create_function("f", 0, keep(function() end), {})
      db:create_aggregate("a", 0, keep(function() end), keep(function() end), {})
      db:create_collation("C", keep(function() end))
      return db, t.weak(unpack(holders))
    end
    local db, weak = hooked()
    assert(#weak == 10)
    db:close()
    assert(t.released(weak))
    db, weak = hooked()
    db = nil
    assert(t.released(weak), "collecting the database releases them too")
  end},

  {"callbacks run from a coroutine", function()
    local db = numbers(3)
    db:create_function("twice", 1, function(ctx, v) ctx:result(v * 2) end)
    local co = coroutine.wrap(function()
      local sum = 0
      for v in db:urows("SELECT twice(v) FROM n") do
        sum = sum + v
        coroutine.yield(v)
      end
      return sum
    end)
    assert(co() == 20 and co() == 40 and co() == 60 and co() == 120)
    db:create_function("yields", 0, function() coroutine.yield() end)
    local rc = coroutine.wrap(function() return db:exec("SELECT yields()") end)()
    assert(rc == sqlite3.ERROR and db:errmsg():find("yield", 1, true))
    db:close()
  end},

  {"load_extension is off", function()
    local db = numbers(0)
    local ok, message = db:load_extension("/tmp/anything.so")
    assert(ok == false and message:find("disabled in this build", 1, true))
    assert(db:load_extension() == true)
    assert(db:exec("SELECT load_extension('/tmp/anything.so')") == sqlite3.ERROR)
    db:close()
  end},
}

return t.run(cases)

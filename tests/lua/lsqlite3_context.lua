-- Script SQL functions, aggregates and collations, and the function context
-- they get: results, errors, user data, aggregate data and stale contexts.
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
local t = dofile(here .. "support/sqlite_cases.lua")

local function value(db, sql)
  local stmt, code = db:prepare(sql)
  if not stmt then return code end
  local rc = stmt:step()
  local v, kind = stmt:get_uvalues()
  local code = stmt:finalize()
  return rc, v, kind, code
end

local function numbers()
  local db = sqlite3.open_memory()
  db:exec([[CREATE TABLE numbers (num1, num2, grp);
            INSERT INTO numbers VALUES (1, 11, 'a'), (2, 22, 'b'), (3, 33, 'a')]])
  return db
end

local cases = {
  {"function arguments", function()
    local db = sqlite3.open_memory()
    local seen
    assert(db:create_function("args", -1, function(ctx, ...) seen = {n = select("#", ...), ...} end) == true)
    value(db, "SELECT args(1, 2.5, 'text', x'0001', NULL, 9007199254740993)")
    assert(seen.n == 6 and seen[1] == 1 and seen[2] == 2.5 and seen[3] == "text" and seen[4] == "\0\1")
    assert(seen[5] == nil and seen[6] == 9007199254740992)
    db:close()
  end},

  {"results", function()
    local db = sqlite3.open_memory()
    local answers = {
      {"result number", function(ctx) ctx:result(2.5) end, 2.5, "real"},
      {"result text", function(ctx) ctx:result("a") end, "a", "text"},
      {"result nil", function(ctx) ctx:result(nil) end, nil, "null"},
      {"result nothing", function(ctx) ctx:result() end, nil, "null"},
      {"no result", function() end, nil, "null"},
      {"result_null", function(ctx) ctx:result_text("x") ctx:result_null() end, nil, "null"},
      {"result_number", function(ctx) ctx:result_number(3) end, 3, "real"},
      {"result_double", function(ctx) ctx:result_double(0.25) end, 0.25, "real"},
      {"result_int", function(ctx) ctx:result_int(3.7) end, 3, "integer"},
      {"result_int negative", function(ctx) ctx:result_int(-3.7) end, -3, "integer"},
      {"result_int huge", function(ctx) ctx:result_int(1e300) end, 2 ^ 63, "integer"},
      {"result_int nan", function(ctx) ctx:result_int(0 / 0) end, 0, "integer"},
      {"result_text number", function(ctx) ctx:result_text(12) end, "12", "text"},
      {"result_text zero byte", function(ctx) ctx:result_text("a\0b") end, "a\0b", "text"},
      {"result_blob", function(ctx) ctx:result_blob("\0\1") end, "\0\1", "blob"},
      {"result_blob empty", function(ctx) ctx:result_blob("") end, "", "blob"},
      {"return values are not results", function() return 5 end, nil, "null"},
    }
    for _, case in ipairs(answers) do
      db:create_function("f", 0, case[2])
      local rc, v, kind = value(db, "SELECT f(), typeof(f())")
      assert(rc == sqlite3.ROW and v == case[3] and kind == case[4], case[1])
    end
    db:close()
  end},

  {"errors become SQL errors", function()
    local db = sqlite3.open_memory()
    local answers = {
      {"result_error", function(ctx) ctx:result_error("bad input") end, "bad input"},
      {"a raised error", function() error("it broke", 0) end, "it broke"},
      {"a raised table", function() error({}) end, "error object is not a string"},
      {"a result of a table", function(ctx) ctx:result({}) end, "cannot give a table as a function result"},
      {"a result of a boolean", function(ctx) ctx:result(true) end, "cannot give a boolean"},
      {"result_number of text", function(ctx) ctx:result_number("x") end, "number expected"},
      {"result_blob of nothing", function(ctx) ctx:result_blob() end, "string expected"},
      {"calling a nil", function(ctx) ctx:no_such_method() end, "attempt to call method 'no_such_method'"},
    }
    for _, case in ipairs(answers) do
      db:create_function("f", 0, case[2])
      local rc, _, _, code = value(db, "SELECT f()")
      assert(rc == sqlite3.ERROR and code == sqlite3.ERROR, case[1])
      assert(db:errmsg():find(case[3], 1, true), case[1] .. ": " .. db:errmsg())
      assert(db:exec("SELECT f()") == sqlite3.ERROR, case[1])
    end
    db:close()
  end},

  {"user data", function()
    local db = sqlite3.open_memory()
    local udata = {}
    local seen = {}
    db:create_function("with", 0, function(ctx) seen[1] = ctx:user_data() end, udata)
    db:create_function("without", 0, function(ctx) seen[2] = ctx:user_data() end)
    db:create_aggregate("agg", 0, function(ctx) seen[3] = ctx:user_data() end,
                        function(ctx) seen[4] = ctx:user_data() end, "agg data")
    value(db, "SELECT with(), without(), agg()")
    assert(seen[1] == udata and seen[2] == nil and seen[3] == "agg data" and seen[4] == "agg data")
    db:close()
  end},

  {"registration answers", function()
    local db = sqlite3.open_memory()
    assert(db:create_function("two", 2, function(ctx, a, b) ctx:result(a + b) end) == true)
    local rc = value(db, "SELECT two(1)")
    assert(rc == sqlite3.ERROR and db:errmsg():find("wrong number of arguments", 1, true))
    assert(db:create_function("toomany", 200, function() end) == false)
    assert(db:create_function("toomany", 1e300, function() end) == false)
    assert(db:create_function(string.rep("n", 300), 0, function() end) == false)
    assert(db:create_aggregate("bad", -2, function() end, function() end) == false)
    t.raises("function expected", db.create_function, db, "f", 0, "not a function")
    t.raises("function expected", db.create_aggregate, db, "a", 0, function() end)
    t.raises("number expected", db.create_function, db, "f", nil, function() end)
    t.raises("string expected", db.create_function, db, nil, 0, function() end)
    db:close()
  end},

  {"a function replaced inside its own call", function()
    local db = sqlite3.open_memory()
    local answer
    db:create_function("swap", 0, function(ctx)
      answer = db:create_function("swap", 0, function(c) c:result(2) end)
      ctx:result(1)
    end)
    local _, v = value(db, "SELECT swap()")
    assert(v == 1 and answer == false, "SQLite keeps a function its statement runs")
    assert(db:create_function("swap", 0, function(c) c:result(3) end) == true)
    _, v = value(db, "SELECT swap()")
    assert(v == 3)
    db:close()
  end},

  {"aggregate", function()
    local db = numbers()
    local sum = 0
    assert(db:create_aggregate("do_the_sums", 1, function(ctx, n) sum = sum + n end, function(ctx)
      ctx:result_number(sum)
      sum = 0
    end) == true)
    local sums = {}
    for s in db:urows("SELECT do_the_sums(num1) FROM numbers") do sums[#sums + 1] = s end
    for s in db:urows("SELECT do_the_sums(num2) FROM numbers") do sums[#sums + 1] = s end
    assert(sums[1] == 6 and sums[2] == 66)
    db:close()
  end},

  {"aggregate data and counts per group", function()
    local db = numbers()
    local weak = t.weak()
    db:create_aggregate("collect", 1, function(ctx, n)
      local list = ctx:get_aggregate_data()
      if not list then
        list = {}
        weak[#weak + 1] = list
        ctx:set_aggregate_data(list)
      end
      list[#list + 1] = n
    end, function(ctx)
      local list = ctx:get_aggregate_data() or {}
      ctx:result(table.concat(list, "+") .. "=" .. ctx:aggregate_count())
    end)
    local seen = {}
    for grp, text in db:urows("SELECT grp, collect(num1) FROM numbers GROUP BY grp ORDER BY grp") do
      seen[grp] = text
    end
    assert(seen.a == "1+3=2" and seen.b == "2=1")
    local _, empty = value(db, "SELECT collect(num1) FROM numbers WHERE 0")
    assert(empty == "=0", "the final runs once for no rows")
    assert(#weak == 2 and t.released(weak), "aggregate data goes with its group")
    db:close()
  end},

  {"aggregate errors", function()
    local db = numbers()
    local answers = {
      {"step raises", function() error("step failed", 0) end, function(ctx) ctx:result(1) end, "step failed"},
      {"final raises", function() end, function() error("final failed", 0) end, "final failed"},
      {"final result_error", function() end, function(ctx) ctx:result_error("no sum") end, "no sum"},
    }
    for _, case in ipairs(answers) do
      db:create_aggregate("agg", 1, case[2], case[3])
      local rc = value(db, "SELECT agg(num1) FROM numbers")
      assert(rc == sqlite3.ERROR and db:errmsg() == case[4], case[1])
    end
    db:close()
  end},

  {"an aggregate whose step fails is still finished", function()
    local db = numbers()
    local finals, weak = 0, t.weak()
    db:create_aggregate("agg", 1, function(ctx, n)
      local data = {}
      weak[#weak + 1] = data
      ctx:set_aggregate_data(data)
      if n == 2 then error("second row") end
    end, function() finals = finals + 1 end)
    local stmt = db:prepare("SELECT agg(num1) FROM numbers")
    assert(stmt:step() == sqlite3.ERROR)
    stmt:finalize()
    assert(finals == 1 and #weak == 2 and t.released(weak))
    db:close()
  end},

  {"aggregate methods outside aggregates", function()
    local db = sqlite3.open_memory()
    local errors = {}
    db:create_function("plain", 0, function(ctx)
      for _, method in ipairs({"aggregate_count", "get_aggregate_data", "set_aggregate_data"}) do
        local ok, err = pcall(ctx[method], ctx, 1)
        errors[#errors + 1] = not ok and err
      end
    end)
    value(db, "SELECT plain()")
    assert(#errors == 3)
    for _, err in ipairs(errors) do assert(err:find("not the context of an aggregate", 1, true)) end
    db:close()
  end},

  {"a context kept past its call", function()
    local db = sqlite3.open_memory()
    local kept
    db:create_function("keep", 0, function(ctx)
      kept = ctx
      assert(tostring(ctx):find("^sqlite function context %(0x"))
    end)
    value(db, "SELECT keep()")
    assert(tostring(kept) == "sqlite function context (done)")
    for _, method in ipairs({"result", "result_text", "result_error", "result_null", "result_blob", "user_data",
                             "aggregate_count", "get_aggregate_data"}) do
      t.raises("after its call", kept[method], kept, "x")
    end
    t.raises("lsqlite3.context expected", kept.result, db, 1)
    db:close()
  end},

  {"large results", function()
    local db = sqlite3.open_memory()
    local big = string.rep("\0\1", 8 * 1024 * 1024)
    db:create_function("big", 0, function(ctx) ctx:result_blob(big) end)
    local _, length = value(db, "SELECT length(big())")
    assert(length == #big)
    local rc = value(db, "SELECT length(big() || zeroblob(2000000000))")
    assert(rc == sqlite3.TOOBIG)
    db:close()
  end},

  {"collation", function()
    local db = sqlite3.open_memory()
    assert(db:create_collation("CINSENS", function(a, b)
      a, b = a:lower(), b:lower()
      if a == b then return 0 elseif a < b then return -1 else return 1 end
    end) == nil)
    db:exec([[CREATE TABLE test (id INTEGER PRIMARY KEY, content COLLATE CINSENS);
              INSERT INTO test VALUES (NULL, 'hello world'), (NULL, 'Buenos dias'), (NULL, 'HELLO WORLD')]])
    local count
    for c in db:urows("SELECT count(DISTINCT content) FROM test") do count = c end
    assert(count == 2)
    local order = {}
    for id in db:urows("SELECT id FROM test ORDER BY content, id") do order[#order + 1] = id end
    assert(table.concat(order, ",") == "2,1,3")
    db:create_collation("CINSENS", function() return "not a number" end)
    for c in db:urows("SELECT count(DISTINCT content) FROM test") do count = c end
    assert(count == 1, "a non-number answer compares equal")
    db:create_collation("CINSENS", function() error("cannot compare") end)
    assert(db:exec("SELECT count(DISTINCT content) FROM test") == sqlite3.INTERRUPT)
    assert(db:exec("SELECT 1") == sqlite3.OK, "the interrupt ends with its statement")
    t.raises("function expected", db.create_collation, db, "X")
    db:close()
  end},
}

return t.run(cases)

-- Statement objects: binding, stepping, the column readers and their index
-- forms, finalizing, and statements used from their own callbacks.
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
local t = dofile(here .. "support/sqlite_cases.lua")

local function items()
  local db = sqlite3.open_memory()
  db:exec([[CREATE TABLE item (id INTEGER PRIMARY KEY, name TEXT, price REAL, data BLOB);
            INSERT INTO item VALUES (1, 'sword', 12.5, x'00ff'), (2, 'shield', 30, NULL)]])
  return db
end

local function typeOf(db, value, bind)
  local stmt = db:prepare("SELECT typeof(?1), ?1")
  assert(bind(stmt, value) == sqlite3.OK)
  assert(stmt:step() == sqlite3.ROW)
  local kind, back = stmt:get_value(0), stmt:get_value(1)
  stmt:finalize()
  return kind, back
end

local cases = {
  {"bind by type", function()
    local db = items()
    local answers = {
      {"number", 7, "real", 7},
      {"fraction", 0.5, "real", 0.5},
      {"text", "abc", "text", "abc"},
      {"text with a zero byte", "a\0b", "text", "a\0b"},
      {"true", true, "integer", 1},
      {"false", false, "integer", 0},
      {"nil", nil, "null", nil},
    }
    for _, case in ipairs(answers) do
      local kind, back = typeOf(db, case[2], function(s, v) return s:bind(1, v) end)
      assert(kind == case[3] and back == case[4], case[1])
    end
    local stmt = db:prepare("SELECT ?")
    stmt:bind(1, 5)
    assert(stmt:bind(1) == sqlite3.OK, "a missing value removes the binding")
    stmt:step()
    assert(stmt:get_value(0) == nil)
    assert(stmt:bind(1, 1) == sqlite3.MISUSE, "a running statement takes no bindings")
    stmt:reset()
    for _, index in ipairs({0, 2, -1, 1e300, -1e300, 0 / 0}) do
      assert(stmt:bind(index, 1) == sqlite3.RANGE, tostring(index))
    end
    t.raises("cannot bind a table value to parameter 1", stmt.bind, stmt, 1, {})
    t.raises("cannot bind a function value", stmt.bind, stmt, 1, print)
    t.raises("number expected", stmt.bind, stmt, "one", 1)
    stmt:finalize()
    db:close()
  end},

  {"bind_blob", function()
    local db = items()
    local bytes = "\0\1\2\255"
    local kind, back = typeOf(db, bytes, function(s, v) return s:bind_blob(1, v) end)
    assert(kind == "blob" and back == bytes)
    kind = typeOf(db, "", function(s, v) return s:bind_blob(1, v) end)
    assert(kind == "blob")
    local big = string.rep("x", 16 * 1024 * 1024)
    local stmt = db:prepare("SELECT length(?), typeof(?1)")
    assert(stmt:bind_blob(1, big) == sqlite3.OK and stmt:step() == sqlite3.ROW)
    assert(stmt:get_value(0) == #big and stmt:get_value(1) == "blob")
    stmt:reset()
    assert(stmt:bind_blob(3, "x") == sqlite3.RANGE)
    t.raises("string expected", stmt.bind_blob, stmt, 1, {})
    t.raises("string expected", stmt.bind_blob, stmt, 1)
    stmt:finalize()
    db:close()
  end},

  {"bind_values and bind_names", function()
    local db = items()
    local stmt = db:prepare("SELECT ?, ?, ?")
    assert(stmt:bind_values(1, "two", true) == sqlite3.OK and stmt:step() == sqlite3.ROW)
    local a, b, c = stmt:get_uvalues()
    assert(a == 1 and b == "two" and c == 1)
    t.raises("incorrect number of parameters to bind (2 given, 3 to bind)", stmt.bind_values, stmt, 1, 2)
    stmt:reset()
    assert(stmt:bind_names({"x", "y", false}) == sqlite3.OK and stmt:step() == sqlite3.ROW)
    a, b, c = stmt:get_uvalues()
    assert(a == "x" and b == "y" and c == 0)
    stmt:finalize()
    stmt = db:prepare("SELECT :a, $b, @c, ?4")
    assert(stmt:bind_names({a = 1, b = "b", c = nil, [4] = 4}) == sqlite3.OK and stmt:step() == sqlite3.ROW)
    a, b, c = stmt:get_uvalues()
    assert(a == 1 and b == "b" and c == nil and select(4, stmt:get_uvalues()) == 4)
    t.raises("table expected", stmt.bind_names, stmt, "a")
    t.raises("cannot bind a table value", stmt.bind_names, stmt, {a = {}})
    stmt:finalize()
    local many = {}
    for i = 1, 5000 do many[i] = i end
    stmt = db:prepare("SELECT ?5000 + ?1")
    assert(stmt:bind_values(unpack(many)) == sqlite3.OK and stmt:step() == sqlite3.ROW and stmt:get_value(0) == 5001)
    stmt:finalize()
    db:close()
  end},

  {"parameter count and names", function()
    local db = items()
    local stmt = db:prepare("SELECT :a, $b, @c, ?, ?7, :a")
    assert(stmt:bind_parameter_count() == 7)
    local names = {":a", "$b", "@c", nil, nil, nil, "?7"}  -- SQLite names ?NNN
    for i = 1, 7 do assert(stmt:bind_parameter_name(i) == names[i], i) end
    for _, index in ipairs({0, 8, -1, 1e300}) do assert(stmt:bind_parameter_name(index) == nil) end
    t.raises("number expected", stmt.bind_parameter_name, stmt)
    stmt:finalize()
    db:close()
  end},

  {"step, reset and finalize codes", function()
    local db = items()
    local stmt = db:prepare("INSERT INTO item (id, name) VALUES (?, 'x')")
    stmt:bind(1, 3)
    assert(stmt:step() == sqlite3.DONE and stmt:last_insert_rowid() == 3)
    assert(stmt:reset() == sqlite3.OK)
    assert(stmt:step() == sqlite3.CONSTRAINT, "the same key again")
    assert(stmt:reset() == sqlite3.CONSTRAINT)
    assert(stmt:reset() == sqlite3.OK)
    stmt:bind(1, 4)
    assert(stmt:step() == sqlite3.DONE)
    assert(stmt:finalize() == sqlite3.OK)
    local failing = db:prepare("INSERT INTO item (id) VALUES (1)")
    assert(failing:step() == sqlite3.CONSTRAINT)
    assert(failing:finalize() == sqlite3.CONSTRAINT)
    local big = db:prepare("SELECT zeroblob(2000000000)")
    assert(big:step() == sqlite3.TOOBIG and db:errmsg():find("too big", 1, true))
    big:finalize()
    db:close()
  end},

  {"column readers", function()
    local db = items()
    local stmt = db:prepare("SELECT id, name, price, data, id * 2 AS twice FROM item ORDER BY id")
    assert(stmt:columns() == 5)
    assert(#stmt:get_values() == 0, "no row yet")
    assert(stmt:step() == sqlite3.ROW)
    local names = {"id", "name", "price", "data", "twice"}
    local types = {"INTEGER", "TEXT", "REAL", "BLOB", nil}
    local values = {1, "sword", 12.5, "\0\255", 2}
    for i = 1, 5 do
      local column = i - 1
      assert(stmt:get_name(column) == names[i] and stmt:get_type(column) == types[i])
      assert(stmt:get_value(column) == values[i])
      assert(stmt:get_names()[i] == names[i] and stmt:get_types()[i] == types[i] and stmt:get_values()[i] == values[i])
      assert(select(i, stmt:get_unames()) == names[i] and select(i, stmt:get_uvalues()) == values[i])
      assert(select(i, stmt:get_utypes()) == types[i])
      assert(stmt:get_named_values()[names[i]] == values[i] and stmt:get_named_types()[names[i]] == types[i])
      assert(stmt:inames()[i] == names[i] and stmt:itypes()[i] == types[i] and stmt:idata()[i] == values[i])
      assert(stmt:data()[names[i]] == values[i] and stmt:type()[names[i]] == types[i])
    end
    assert(select("#", stmt:get_uvalues()) == 5 and select("#", stmt:get_utypes()) == 5)
    for _, method in ipairs({"get_name", "get_type", "get_value"}) do
      for _, index in ipairs({-1, 5, 1e300, -1e300}) do
        t.raises("index out of range [0..4]", stmt[method], stmt, index)
      end
      t.raises("number expected", stmt[method], stmt, "id")
    end
    assert(stmt:step() == sqlite3.ROW and stmt:get_value(3) == nil and stmt:get_named_values().data == nil)
    assert(stmt:step() == sqlite3.DONE)
    stmt:finalize()
    local update = db:prepare("UPDATE item SET price = 1")
    assert(update:columns() == 0 and #update:get_names() == 0 and select("#", update:get_unames()) == 0)
    update:finalize()
    db:close()
  end},

  {"many columns", function()
    local db = items()
    local columns = {}
    for i = 1, 1999 do columns[i] = tostring(i) end
    local stmt = db:prepare("SELECT " .. table.concat(columns, ", "))
    assert(stmt:step() == sqlite3.ROW)
    assert(select("#", stmt:get_uvalues()) == 1999 and select(1999, stmt:get_uvalues()) == 1999)
    assert(select("#", stmt:get_unames()) == 1999 and select("#", stmt:get_utypes()) == 1999)
    local count = 0
    stmt:reset()
    for a, b in stmt:urows() do count = count + 1 assert(a == 1 and b == 2) end
    assert(count == 1)
    stmt:finalize()
    db:close()
  end},

  {"iterators of a statement", function()
    local db = items()
    local stmt = db:prepare("SELECT id, name FROM item ORDER BY id")
    local seen = {}
    for row in stmt:rows() do seen[#seen + 1] = row[2] end
    for row in stmt:nrows() do seen[#seen + 1] = row.name end
    for id, name in stmt:urows() do seen[#seen + 1] = id .. name end
    assert(table.concat(seen, ",") == "sword,shield,sword,shield,1sword,2shield")
    assert(stmt:isopen(), "the script's statement is reset, not finalized")
    stmt:finalize()
    db:close()
  end},

  {"finalized statements", function()
    local db = items()
    local stmt = db:prepare("SELECT 1")
    assert(tostring(stmt):find("^sqlite virtual machine %(0x"))
    assert(stmt:finalize() == sqlite3.OK)
    assert(not stmt:isopen() and tostring(stmt) == "sqlite virtual machine (finalized)")
    for _, method in ipairs({"finalize", "step", "reset", "bind", "bind_values", "get_value", "get_values",
                             "columns", "rows", "last_insert_rowid", "bind_parameter_count", "get_uvalues"}) do
      t.raises("finalized", stmt[method], stmt, 0)
    end
    t.raises("lsqlite3.statement expected", stmt.step, db)
    t.raises("lsqlite3.statement expected", stmt.step)
    db:close()
  end},

  {"a statement used inside its own step", function()
    local db = items()
    local stmt
    local answers = {}
    db:create_function("meddle", 0, function(ctx)
      answers.step = stmt:step()
      answers.reset = stmt:reset()
      answers.finalize = stmt:finalize()
      answers.iterate = pcall(function() for _ in stmt:rows() do end end)
      answers.values = #stmt:get_values()
      ctx:result(1)
    end)
    stmt = db:prepare("SELECT meddle() FROM item")
    assert(stmt:step() == sqlite3.ROW)
    assert(answers.step == sqlite3.MISUSE and answers.reset == sqlite3.MISUSE and answers.finalize == sqlite3.MISUSE)
    assert(answers.iterate == false and answers.values == 0)
    assert(stmt:step() == sqlite3.ROW and stmt:step() == sqlite3.DONE)
    assert(stmt:finalize() == sqlite3.OK)
    db:close()
  end},

  {"a dropped statement is finalized", function()
    local db = items()
    db:prepare("SELECT * FROM item"):step()
    collectgarbage()
    collectgarbage()
    assert(db:exec("DROP TABLE item") == sqlite3.OK, "no statement holds the table")
    db:close()
  end},
}

return t.run(cases)

-- lsqlite3 round trip: create, insert with bound values, read back through
-- every row iterator, and the error codes.
local db = assert(sqlite3.open_memory())
assert(db:exec("CREATE TABLE item (id INTEGER PRIMARY KEY, name TEXT, price REAL, note TEXT)") == sqlite3.OK)

local insert = assert(db:prepare("INSERT INTO item (name, price, note) VALUES (?, ?, ?)"))
local rows = { {"sword", 12.5, "sharp"}, {"shield", 30, nil}, {"it's \"quoted\"; DROP TABLE item", 0.25, ""} }
for _, row in ipairs(rows) do
  assert(insert:bind_values(row[1], row[2], row[3]) == sqlite3.OK)
  assert(insert:step() == sqlite3.DONE)
  assert(insert:reset() == sqlite3.OK)
end
assert(insert:finalize() == sqlite3.OK)
assert(db:last_insert_rowid() == 3)

local named = assert(db:prepare("INSERT INTO item (name, price) VALUES (:name, $price)"))
assert(named:bind_names({name = "bow", price = 7}) == sqlite3.OK)
assert(named:step() == sqlite3.DONE)
assert(db:changes() == 1)
named:finalize()

-- db:rows gives arrays, db:nrows tables by column name, db:urows the values.
local seen = {}
for row in db:rows("SELECT name, price, note FROM item ORDER BY id") do seen[#seen + 1] = row end
assert(#seen == 4)
assert(seen[1][1] == "sword" and seen[1][2] == 12.5 and seen[1][3] == "sharp")
assert(seen[2][3] == nil)
assert(seen[3][1] == rows[3][1], "text is bound, never spliced into SQL")

local total = 0
for row in db:nrows("SELECT price FROM item") do total = total + row.price end
assert(total == 12.5 + 30 + 0.25 + 7)

local names = {}
for id, name in db:urows("SELECT id, name FROM item WHERE price > 10 ORDER BY id") do names[id] = name end
assert(names[1] == "sword" and names[2] == "shield" and names[3] == nil)

-- A prepared statement's own iterators, and step/get_values by hand.
local select = assert(db:prepare("SELECT id, name FROM item WHERE id <= ? ORDER BY id"))
assert(select:bind_values(2) == sqlite3.OK)
local count = 0
for row in select:nrows() do count = count + 1; assert(row.id == count) end
assert(count == 2)
assert(select:step() == sqlite3.ROW, "the iterator resets its statement at the end")
assert(select:get_values()[2] == "sword")
assert(select:get_named_values().name == "sword")
for id in select:urows() do assert(id == 2) end
select:finalize()

-- exec with a callback; a non-zero answer aborts.
local calls = {}
local rc = db:exec("SELECT id, note FROM item ORDER BY id", function(udata, cols, values, names)
  calls[#calls + 1] = {udata, cols, values[1], names[2]}
  return #calls == 2 and 1 or 0
end, "ud")
assert(rc == sqlite3.ABORT)
assert(#calls == 2 and calls[1][1] == "ud" and calls[1][2] == 2 and calls[1][3] == "1" and calls[1][4] == "note")

-- Error codes and messages.
assert(db:exec("INSERT INTO nowhere VALUES (1)") == sqlite3.ERROR)
assert(db:errcode() == sqlite3.ERROR)
assert(db:errmsg():find("no such table: nowhere", 1, true))
local stmt, code, message = db:prepare("SELEC broken")
assert(stmt == nil and code == sqlite3.ERROR and message:find("syntax error", 1, true))
assert(db:exec("CREATE TABLE uniq (k TEXT UNIQUE)") == sqlite3.OK)
assert(db:exec("INSERT INTO uniq VALUES ('a')") == sqlite3.OK)
assert(db:exec("INSERT INTO uniq VALUES ('a')") == sqlite3.CONSTRAINT)

-- Misuse raises clear errors instead of crashing.
local ok, err = pcall(function() for _ in db:rows("SELECT * FROM nowhere") do end end)
assert(not ok and err:find("no such table", 1, true))
local bad = assert(db:prepare("SELECT ?"))
ok, err = pcall(bad.bind_values, bad, 1, 2)
assert(not ok and err:find("incorrect number of parameters to bind (2 given, 1 to bind)", 1, true))
ok, err = pcall(bad.bind_values, bad, {})
assert(not ok and err:find("cannot bind a table", 1, true))
bad:finalize()
ok, err = pcall(bad.step, bad)
assert(not ok and err:find("finalized", 1, true))
assert(db:exec("SELECT 1", function() error("callback failed") end) == sqlite3.ABORT,
       "a callback's error aborts the query, never unwinding through SQLite")
assert(db:exec("SELECT 1") == sqlite3.OK, "the connection still works after a callback error")

-- Closing finalizes a statement still held; using it then raises.
local held = assert(db:prepare("SELECT count(*) FROM item"))
assert(db:close() == sqlite3.OK)
assert(not held:isopen())
ok, err = pcall(held.step, held)
assert(not ok and err:find("finalized", 1, true))
ok, err = pcall(db.exec, db, "SELECT 1")
assert(not ok and err:find("closed", 1, true))

-- A file database keeps its rows across connections.
local path = os.tmpname()
local file = assert(sqlite3.open(path))
assert(file:exec("CREATE TABLE t (v); INSERT INTO t VALUES (42)") == sqlite3.OK)
file:close()
file = assert(sqlite3.open(path))
for v in file:urows("SELECT v FROM t") do assert(v == 42) end
file:close()
os.remove(path)
local missing, openCode = sqlite3.open("/nonexistent-dir/x.db")
assert(missing == nil and openCode == sqlite3.CANTOPEN)
return true

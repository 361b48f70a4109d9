-- The sqlite3 module: versions, completeness, opening, the temporary folder,
-- the constants and the read-only module table.
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
local t = dofile(here .. "support/sqlite_cases.lua")

local constants = {
  OK = 0, ERROR = 1, INTERNAL = 2, PERM = 3, ABORT = 4, BUSY = 5, LOCKED = 6, NOMEM = 7, READONLY = 8,
  INTERRUPT = 9, IOERR = 10, CORRUPT = 11, NOTFOUND = 12, FULL = 13, CANTOPEN = 14, PROTOCOL = 15,
  EMPTY = 16, SCHEMA = 17, TOOBIG = 18, CONSTRAINT = 19, MISMATCH = 20, MISUSE = 21, NOLFS = 22,
  FORMAT = 24, RANGE = 25, NOTADB = 26, ROW = 100, DONE = 101,
  INTEGER = 1, FLOAT = 2, TEXT = 3, BLOB = 4, NULL = 5,
  CREATE_INDEX = 1, CREATE_TABLE = 2, CREATE_TEMP_INDEX = 3, CREATE_TEMP_TABLE = 4, CREATE_TEMP_TRIGGER = 5,
  CREATE_TEMP_VIEW = 6, CREATE_TRIGGER = 7, CREATE_VIEW = 8, DELETE = 9, DROP_INDEX = 10, DROP_TABLE = 11,
  DROP_TEMP_INDEX = 12, DROP_TEMP_TABLE = 13, DROP_TEMP_TRIGGER = 14, DROP_TEMP_VIEW = 15, DROP_TRIGGER = 16,
  DROP_VIEW = 17, INSERT = 18, PRAGMA = 19, READ = 20, SELECT = 21, TRANSACTION = 22, UPDATE = 23, ATTACH = 24,
  DETACH = 25, ALTER_TABLE = 26, REINDEX = 27, ANALYZE = 28, CREATE_VTABLE = 29, DROP_VTABLE = 30, FUNCTION = 31,
  SAVEPOINT = 32,
  OPEN_READONLY = 0x1, OPEN_READWRITE = 0x2, OPEN_CREATE = 0x4, OPEN_URI = 0x40, OPEN_MEMORY = 0x80,
  OPEN_NOMUTEX = 0x8000, OPEN_FULLMUTEX = 0x10000, OPEN_SHAREDCACHE = 0x20000, OPEN_PRIVATECACHE = 0x40000,
}

local cases = {
  {"versions", function()
    local db = sqlite3.open_memory()
    local version
    for v in db:urows("SELECT sqlite_version()") do version = v end
    db:close()
    assert(sqlite3.version() == version)
    assert(sqlite3.lversion():match("^%d+%.%d+%.?%d*$") and sqlite3.lversion():sub(1, 3) == "0.9")
  end},

  {"complete", function()
    local answers = {
      {"SELECT 1;", true}, {"SELECT 1", false}, {"CREATE TABLE t (x", false},
      {"SELECT 1; SELECT 2;", true}, {"SELECT ';'", false}, {"", false},
    }
    for _, case in ipairs(answers) do
      assert(sqlite3.complete(case[1]) == case[2], case[1])
    end
    t.raises("string expected", sqlite3.complete, {})
    t.raises("string expected", sqlite3.complete)
  end},

  {"constants", function()
    for name, value in pairs(constants) do
      assert(sqlite3[name] == value, name)
    end
  end},

  {"the module table takes no new fields", function()
    t.raises("read-only", function() sqlite3.extra = 1 end)
    assert(rawget(sqlite3, "extra") == nil)
    assert(sqlite3.open_ptr == nil, "raw connection pointers are not offered")
  end},

  {"open with flags", function()
    local path = t.tempPath()
    local missing, code, message = sqlite3.open(path, sqlite3.OPEN_READWRITE)
    assert(missing == nil and code == sqlite3.CANTOPEN and type(message) == "string")
    local db = assert(sqlite3.open(path))  -- read-write and create by default
    assert(db:exec("CREATE TABLE t (x); INSERT INTO t VALUES (1)") == sqlite3.OK)
    db:close()
    local reader = assert(sqlite3.open(path, sqlite3.OPEN_READONLY))
    assert(reader:exec("INSERT INTO t VALUES (2)") == sqlite3.READONLY)
    for x in reader:urows("SELECT x FROM t") do assert(x == 1) end
    reader:close()
    os.remove(path)
    local uri = assert(sqlite3.open("file:shared?mode=memory", sqlite3.OPEN_READWRITE + sqlite3.OPEN_URI))
    assert(uri:db_filename("main") == "")
    uri:close()
  end},

  {"open with wrong arguments", function()
    local bad = {0, 1e300, -1e300, 0 / 0, sqlite3.OPEN_CREATE}
    for _, flags in ipairs(bad) do
      local db, code = sqlite3.open(":memory:", flags)
      assert(db == nil and code == sqlite3.MISUSE, tostring(flags))
    end
    t.raises("number expected", sqlite3.open, ":memory:", "rw")
    t.raises("string expected", sqlite3.open, {})
    t.raises("string expected", sqlite3.open)
    local db, code = sqlite3.open("/nonexistent-dir/x.db")
    assert(db == nil and code == sqlite3.CANTOPEN)
  end},

  {"open_memory gives separate databases", function()
    local a, b = sqlite3.open_memory(), sqlite3.open_memory()
    a:exec("CREATE TABLE only_a (x)")
    assert(b:exec("SELECT * FROM only_a") == sqlite3.ERROR)
    a:close()
    b:close()
  end},

  {"temp_directory reads and sets", function()
    local before = sqlite3.temp_directory()
    assert(sqlite3.temp_directory("/tmp") == before)
    assert(sqlite3.temp_directory() == "/tmp")
    assert(sqlite3.temp_directory(nil) == "/tmp")
    assert(sqlite3.temp_directory() == nil)
    t.raises("string expected", sqlite3.temp_directory, {})
    sqlite3.temp_directory(before)
  end},
}

return t.run(cases)

-- Script handlers: registry references called through the host and released.
local calls = {}
local handler = testhost.ref(function(a, b) calls[#calls + 1] = {a, b}; return a + b end)
assert(handler > 0)
local result, left = testhost.callHandler(handler, 2, 5)
assert(result == 7 and left == 0 and #calls == 1 and calls[1][2] == 5)

-- Results: numbers truncate, booleans give 1/0, numeric text counts, the rest 0.
local cases = { {true, 1}, {false, 0}, {7.9, 7}, {-7.9, -7}, {"12", 12}, {"twelve", 0}, {nil, 0}, {{}, 0} }
for _, case in ipairs(cases) do
  local h = testhost.ref(function() return case[1] end)
  assert(testhost.callHandler(h) == case[2], tostring(case[1]))
  testhost.unref(h)
end

-- Two refs of one function are two handlers; a released one calls nothing.
local f = function() return 1 end
local h1, h2 = testhost.ref(f), testhost.ref(f)
assert(h1 ~= h2)
testhost.unref(h1)
assert(testhost.callHandler(h1, "x", "y") == 0)
assert(testhost.callHandler(h2) == 1)
testhost.unref(h2)

-- No handler: not a function, nothing stored; handler 0 drops its arguments.
assert(testhost.ref(42) == 0 and testhost.ref(nil) == 0)
local r0, left0 = testhost.callHandler(0, 1, 2)
assert(r0 == 0 and left0 == 0)

-- A failing handler is reported, and the caller goes on.
local before = #__reports
local bad = testhost.ref(function() error("handler failed") end)
assert(testhost.callHandler(bad) == 0)
assert(#__reports == before + 1 and __reports[#__reports][1] == "executeFunctionByHandler")
assert(__reports[#__reports][2] == 342)
testhost.unref(bad)
return true

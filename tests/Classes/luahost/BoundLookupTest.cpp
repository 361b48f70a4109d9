// What a script finds on a bound object (`object.name`, `object:name()`),
// each behaviour a script relies on, run in a fresh host of its own.
#include <ostream>

#include "crane2d/base_nodes/CCNode.h"
#include "tests/support/Classes/LuaHostFixture.h"

using testsupport::LuaHostTest;

namespace {

// One row of the table below. Both members are plain pointers to string literals, which live as
// long as the program, so a row can be copied freely without anything to own or free.
struct LookupCase {
  // Serves only as the label in test output; the script never sees it, so rewording it changes no
  // check.
  const char* behaviour;
  // A full Lua chunk. The adjacent literals of a row join into one string, so a local declared on
  // one line is still in scope on the next, and the \n or space at the end of a piece is what
  // keeps two statements or words from running together. A broken promise shows as the Lua error
  // that assert raises; where a message is checked, find gets the arguments 1 and true, so it
  // searches from the start for plain text and not for a pattern.
  const char* script;  // asserts what the behaviour promises
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// LookupCase. Without it a failing case would be shown as the raw bytes of two pointers instead of
// the sentence that names the behaviour.
void PrintTo(const LookupCase& lookup, std::ostream* out) { *out << lookup.behaviour; }

const LookupCase kLookups[] = {
    {"a method of the object's own class", "local n = CCNode:node(); n:setTag(7); assert(n:getTag() == 7)"},
    {"methods found one and several classes up the chain",
     "local a = CCDelayTime:actionWithDuration(2)\n"
     "assert(a:getDuration() == 2)\n"
     "a:retain(); assert(a:retainCount() == 2); a:release()\n"
     "local b = VLBaseNode:new_local(); b:setTag(3); assert(b:getTag() == 3 and b:retainCount() == 1)"},
    {"a name no class has reads as nil",
     "local n = CCNode:node(); assert(n.noSuchName == nil and n[1] == nil and n['1'] == nil)"},
    {"field getters and setters, the object's own and inherited",
     "local n = CCNode:node(); n.x = 5; assert(n.x == 5 and n:getPositionX() == 5)\n"
     "local s = CCScene:node(); s.y = 6; assert(s.y == 6 and s:getPositionY() == 6)"},
    {"a read-only field keeps the object as it is and reads back what was stored",
     "local n = CCNode:node(); n.zOrder = 5; assert(n:getZOrder() == 0 and n.zOrder == 5)"},
    {"values stored on an object come first, for that object only",
     "local n, other = CCNode:node(), CCNode:node()\n"
     "n.score = 'high'; n.getTag = function() return 'mine' end\n"
     "assert(n.score == 'high' and n:getTag() == 'mine')\n"
     "assert(other.score == nil and other:getTag() == -1)"},
    {"stored names that read as numbers or start like inf and nan",
     "local n = CCNode:node(); n['1'] = 'one'; n.info = 2; n.nano = 3; n[' 5'] = 5; n.infinit = 6\n"
     "n.inf = 7; n['-Infinity '] = 8; n['nan(x)'] = 9\n"
     "assert(n['1'] == 'one' and n.info == 2 and n.nano == 3 and n[' 5'] == 5 and n.infinit == 6)\n"
     "assert(n.inf == 7 and n['-Infinity '] == 8 and n['nan(x)'] == 9)"},
    {"a name that reads as a number is not looked up among the class's functions",
     "rawset(CCNode, 'inf', 1); rawset(CCNode, ' 12', 2); rawset(CCNode, 'info', 3)\n"
     "local n = CCNode:node(); assert(n.inf == nil and n[' 12'] == nil and n.info == 3)"},
    {"a peer set by the script, with a metatable of its own",
     "local n = CCNode:node()\n"
     "tolua.setpeer(n, setmetatable({own = 1}, {__index = function(_, key) return key .. '!' end}))\n"
     "assert(n.own == 1 and n.other == 'other!' and tolua.getpeer(n).own == 1)"},
    {"a method added to a class reaches its objects and those of derived classes",
     "local scene = CCScene:node(); assert(scene.twice == nil)\n"
     "rawset(CCNode, 'twice', function(_, v) return v * 2 end)\n"
     "assert(CCNode:node():twice(2) == 4 and scene:twice(3) == 6)"},
    {"a base method replaced after a derived object used it",
     "local scene = CCScene:node(); assert(scene:getTag() == -1)\n"
     "local bound = CCNode.getTag\n"
     "CCNode.getTag = function() return 42 end; assert(scene:getTag() == 42)\n"
     "CCNode.getTag = bound; assert(scene:getTag() == -1)"},
    {"a derived method added after the base's was used hides it",
     "local scene = CCScene:node(); assert(scene:getTag() == -1 and scene:getZOrder() == 0)\n"
     "rawset(CCScene, 'getTag', function() return 'scene' end)\n"
     "rawset(CCScene, 'getZOrder', function() return 'raw' end)\n"
     "assert(scene:getTag() == 'scene' and scene:getZOrder() == 'raw')\n"
     "assert(CCNode:node():getTag() == -1 and CCNode:node():getZOrder() == 0)"},
    {"a function added between the object's class and the base that had it",
     "local b = VLBaseNode:new_local(); assert(b:retainCount() == 1 and b.y == 0)\n"
     "rawset(CCNode, 'retainCount', function() return 'node' end)\n"
     "rawset(CCNode, 'y', function() return 'function' end)\n"
     "assert(b:retainCount() == 'node' and b.y() == 'function')\n"
     "local fresh = VLBaseNode:new_local(); assert(fresh:retainCount() == 'node')"},
    {"a value stored on an object after its class's inherited method was used",
     "local scene = CCScene:node(); assert(scene:getTag() == -1 and scene.x == 0)\n"
     "scene.getTag = function() return 'stored' end; scene.x = 4\n"
     "assert(scene:getTag() == 'stored' and scene.x == 4 and scene:getPositionX() == 4)"},
    {"a method taken off its class is gone",
     "local n = CCNode:node(); assert(n:getTag() == -1)\n"
     "local bound = CCNode.getTag; CCNode.getTag = nil; assert(n.getTag == nil)\n"
     "rawset(CCNode, 'getTag', bound); assert(n:getTag() == -1)"},
    {"a class table gives its own functions, not its bases'",
     "assert(CCScene.getTag == nil and CCNode.getTag ~= nil and CCScene.node ~= CCNode.node)"},
    {"tolua.cast to a base keeps the more derived class",
     "local n = CCNode:node(); local o = tolua.cast(n, 'CCObject')\n"
     "assert(rawequal(o, n) and tolua.type(o) == 'CCNode' and o:getTag() == -1)"},
    {"a destroyed object reads as null: calls and getters raise",
     "local n = CCNode:node(); testhost.drain(); assert(testhost.isNull(n))\n"
     "local ok, err = pcall(n.getTag, n)\n"
     "assert(not ok and err:find(\"invalid 'self' in function 'CCNode:getTag': nil or a destroyed object\", 1, true))\n"
     "assert(not pcall(function() return n.x end))"},
    {"self of another class or nil raises, naming the function",
     "local ok, err = pcall(CCNode.getTag, CCDelayTime:actionWithDuration(1))\n"
     "assert(not ok and err:find(\"invalid 'self' in function 'CCNode:getTag': not of this class\", 1, true))\n"
     "ok, err = pcall(CCNode.getTag)\n"
     "assert(not ok and err:find('nil or a destroyed object', 1, true))"},
    {"overloads are told apart by their arguments' count and classes",
     "local n, s, a = CCNode:node(), CCScene:node(), CCDelayTime:actionWithDuration(1)\n"
     "n:addChild(s, 3, 9); assert(s:getZOrder() == 3 and s:getTag() == 9)\n"
     "local c = CCNode:node(); n:addChild(c, 2); assert(c:getZOrder() == 2 and c:getTag() == -1)\n"
     "local ok, err = pcall(n.addChild, n, a, 1, 5)\n"
     "assert(not ok and err:find(\"'CCNode:addChild': CCNode expected, got a value of another class\", 1, true), err)\n"
     "local s2 = CCScene:node(); n:addChild(s2, 1, 4)\n"
     "assert(rawequal(s2:getParent(), n) and n:getChildrenCount() == 3)"},
    {"an overload is chosen by an argument's class: a node or a derived one takes the node form, anything else "
     "the index form (an object of another class reads as index 0)",
     "local views, scene = CCArray:array(), CCScene:node()\n"
     "for i = 1, 4 do views:addObject(CCNode:node()) end\n"
     "views:addObject(scene)\n"
     "local stack = VLStackView:node(CCNode:node(), views, 0)\n"
     "local first, second = views:objectAtIndex(0), views:objectAtIndex(1)\n"
     "stack:removeElement(second); assert(views:count() == 4 and not views:containsObject(second))\n"
     "stack:removeElement(scene); assert(views:count() == 3 and not views:containsObject(scene))\n"
     "stack:removeElement(1); assert(views:count() == 2 and views:containsObject(first))\n"
     "stack:removeElement(CCDelayTime:actionWithDuration(1))\n"
     "assert(views:count() == 1 and not views:containsObject(first))"},
    {"an overload's self of another class, nil or destroyed raises, naming the function",
     "local gone = CCNode:node(); testhost.drain(); local child = CCNode:node()\n"
     "local ok, err = pcall(CCNode.addChild, CCDelayTime:actionWithDuration(1), child, 1, 5)\n"
     "assert(not ok and err:find(\"invalid 'self' in function 'CCNode:addChild': not of this class\", 1, true), err)\n"
     "ok, err = pcall(CCNode.addChild, nil, child, 1, 5)\n"
     "assert(not ok and err:find(\"'CCNode:addChild': nil or a destroyed object\", 1, true), err)\n"
     "ok, err = pcall(CCNode.addChild, 'text', child, 1)\n"
     "assert(not ok and err:find(\"'CCNode:addChild': not of this class\", 1, true), err)\n"
     "ok, err = pcall(gone.addChild, gone, child, 1, 5)\n"
     "assert(not ok and err:find(\"'CCNode:addChild': nil or a destroyed object\", 1, true), err)\n"
     "assert(child:getParent() == nil)"},
    {"an overload's destroyed object argument raises",
     "local gone = CCNode:node(); testhost.drain(); local n = CCNode:node()\n"
     "local ok, err = pcall(n.addChild, n, gone, 1, 5)\n"
     "assert(not ok and err:find('CCNode expected, got a destroyed object', 1, true), err)\n"
     "assert(n:getChildrenCount() == 0)"},
    {"object arguments are checked against their class",
     "local n = CCNode:node()\n"
     "local ok, err = pcall(n.addChild, n, CCDelayTime:actionWithDuration(1))\n"
     "assert(not ok and err:find('CCNode expected, got a value of another class', 1, true), err)\n"
     "ok, err = pcall(n.addChild, n, nil)\n"
     "assert(not ok and err:find('CCNode expected, got nil', 1, true), err)"},
    {"numbers are truncated toward zero and held to the type's range",
     "local n = CCNode:node()\n"
     "n:setTag(2.9); assert(n:getTag() == 2); n:setTag(-2.9); assert(n:getTag() == -2)\n"
     "n:setTag(1e300); assert(n:getTag() == 2147483647); n:setTag('12'); assert(n:getTag() == 12)\n"
     "n:setTag(nil); assert(n:getTag() == 0)"},
    {"the collector gives up only the script's reference",
     "local parent = CCNode:node()\n"
     "local function adopt() local child = VLBaseNode:new_local(); parent:addChild(child) return child:retainCount() "
     "end\n"
     "assert(adopt() == 2); collectgarbage('collect'); collectgarbage('collect')\n"
     "assert(parent:getChildren():objectAtIndex(0):retainCount() == 1)"},
};

// Adds the parameter to the plain fixture through WithParamInterface, so LuaHostTest itself stays
// unparameterised and the TEST_F at the end can use it directly. GoogleTest builds a new fixture
// object for each row, which is what keeps one row's changes to the class tables away from the
// next.
class BoundLookupTest : public LuaHostTest, public ::testing::WithParamInterface<LookupCase> {};

// The body holds no expectation of its own: what is checked is entirely in the row's script, so a
// new behaviour needs a new row and no C++ here.
TEST_P(BoundLookupTest, KeepsItsBehaviour) { run(GetParam().script); }

// ValuesIn copies the rows, and with no name generator given the tests are numbered by position:
// the first row is Lookups/BoundLookupTest.KeepsItsBehaviour/0. A row inserted in the middle
// therefore shifts the number of those after it, which matters to anyone who filters by number;
// adding at the end does not.
INSTANTIATE_TEST_SUITE_P(Lookups, BoundLookupTest, ::testing::ValuesIn(kLookups));

// An object first pushed as a base gains the derived class's methods once
// cast to it.
TEST_F(LuaHostTest, CastToTheDerivedClassFindsItsMethods) {
  // The node comes back autoreleased, so the test must not release it. It stays alive through the
  // autorelease pool alone, and draining the pool before the script has run would leave the script
  // with a destroyed object.
  crane2d::CCNode* node = crane2d::CCNode::node();
  // The class name given here, not the C++ type of the pointer, decides what the script finds at
  // first: the object is a CCNode but is pushed as its base, so getTag is still out of reach.
  engine().pushCCObjectToLuaStack(node, "CCObject");
  // Pops the pushed value and gives it a name, since a chunk cannot see what lies on the C side's
  // stack.
  lua_setglobal(L(), "object");
  // The check for a nil getTag has to come before the cast, because the cast changes the object in
  // place: rawequal shows that n and object are the same value, so afterwards both names reach the
  // CCNode methods. The count of 1 shows that pushing the node took no further reference. After
  // the cast both kinds of lookup are tried, a method (the default tag, -1) and a field getter (x,
  // 0). This is the opposite direction to the table's tolua.cast row, where casting a CCNode to
  // CCObject leaves its type at CCNode.
  run("assert(object.getTag == nil and object:retainCount() == 1)\n"
      "local n = tolua.cast(object, 'CCNode')\n"
      "assert(rawequal(n, object) and n:getTag() == -1 and n.x == 0)");
}

}  // namespace

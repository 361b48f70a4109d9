// Bunnymark: N sprites of 26 x 37 pixels with alpha bounce around a 640 x 960
// frame, moved every frame by a Lua function on the scheduler, then drawn:
// once as loose sprites, each its own child of the root, and once in one batch
// node. Two floors, each drawing from one array in one call in the same
// context: a raw OpenGL ES 1.1 loop that moves the same quads with the same
// bounce in C++, no Lua; and the floor a Lua-scripted engine can reach, the
// same loop with the same tick in Lua (a table per sprite, a method call per
// sprite on a full userdata through its metatable's __index table into a C
// function that writes the quad). Each frame ends with glFinish, so drawing
// is measured, not queued.
#include "bench/support/BenchGL.h"
#include "bench/support/RatioMain.h"

#include <GLES/gl.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Classes/crane2d_support/lua_host/CCLuaEngine.h"
#include "Classes/crane2d_support/lua_host/LuaHeaders.h"
#include "Classes/crane2d_support/lua_host/LuaObjectPush.h"
#include "crane2d/CCDirector.h"
#include "crane2d/CCScheduler.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/script_support/CCScriptSupport.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "crane2d/sprite_nodes/CCSpriteBatchNode.h"
#include "crane2d/textures/CCTexture2D.h"

using namespace crane2d;

namespace {

constexpr int kWidth = 640, kHeight = 960, kBunnyW = 26, kBunnyH = 37;
constexpr double kFrame = 1.0 / 60;

// The same bounce in Lua and in C++: a seeded generator, gravity, walls.
const char kScript[] = R"(
local bunnies, entry = {}, nil
function startBunnies(parent)
  local children = parent:getChildren()
  local seed = 1
  local function rnd() seed = (seed * 1103515245 + 12345) % 2147483648 return seed / 2147483648 end
  bunnies = {}
  for i = 0, children:count() - 1 do
    bunnies[i + 1] = {s = tolua.cast(children:objectAtIndex(i), "CCSprite"),
                      x = rnd() * 640, y = rnd() * 960, vx = rnd() * 10, vy = rnd() * 10 - 5}
  end
  entry = CCScheduler:sharedScheduler():scheduleScriptFunc(function()
    for i = 1, #bunnies do
      local b = bunnies[i]
      local x, y, vx, vy = b.x + b.vx, b.y + b.vy, b.vx, b.vy - 0.75
      if x > 640 then vx = -vx x = 640 elseif x < 0 then vx = -vx x = 0 end
      if y < 0 then vy = -vy * 0.85 y = 0 elseif y > 960 then vy = 0 y = 960 end
      b.x, b.y, b.vx, b.vy = x, y, vx, vy
      b.s:setPosition(x, y)
    end
  end, 0, false)
end
function stopBunnies()
  CCScheduler:sharedScheduler():unscheduleScriptEntry(entry)
  bunnies = {}
end
)";

// The Lua-tick floor's script: the same tick as above, with no engine under it.
const char kFloorScript[] = R"(
local bunnies = {}
function startBunnies(quads)
  local seed = 1
  local function rnd() seed = (seed * 1103515245 + 12345) % 2147483648 return seed / 2147483648 end
  bunnies = {}
  for i = 1, #quads do
    bunnies[i] = {s = quads[i], x = rnd() * 640, y = rnd() * 960, vx = rnd() * 10, vy = rnd() * 10 - 5}
  end
end
function tickBunnies()
  for i = 1, #bunnies do
    local b = bunnies[i]
    local x, y, vx, vy = b.x + b.vx, b.y + b.vy, b.vx, b.vy - 0.75
    if x > 640 then vx = -vx x = 640 elseif x < 0 then vx = -vx x = 0 end
    if y < 0 then vy = -vy * 0.85 y = 0 elseif y > 960 then vy = 0 y = 960 end
    b.x, b.y, b.vx, b.vy = x, y, vx, vy
    b.s:setPosition(x, y)
  end
end
)";

struct Bunny {
  float x, y, vx, vy;
};

std::vector<Bunny> startBunnies(int n) {
  double seed = 1;
  auto rnd = [&seed] {
    seed = static_cast<double>(static_cast<long long>(seed * 1103515245 + 12345) % 2147483648LL);
    return seed / 2147483648.0;
  };
  std::vector<Bunny> bunnies;
  for (int i = 0; i < n; ++i) {
    const double x = rnd() * kWidth, y = rnd() * kHeight, vx = rnd() * 10, vy = rnd() * 10 - 5;
    bunnies.push_back({float(x), float(y), float(vx), float(vy)});
  }
  return bunnies;
}

void move(Bunny& b) {
  float x = b.x + b.vx, y = b.y + b.vy, vx = b.vx, vy = b.vy - 0.75f;
  if (x > kWidth) {
    vx = -vx;
    x = kWidth;
  } else if (x < 0) {
    vx = -vx;
    x = 0;
  }
  if (y < 0) {
    vy = -vy * 0.85f;
    y = 0;
  } else if (y > kHeight) {
    vy = 0;
    y = kHeight;
  }
  b = {x, y, vx, vy};
}

// One GL context, the Lua host on the scheduler, and the bunny picture: an
// oval of straight alpha.
struct Host {
  Host() : target(kWidth, kHeight) {
    CCPoolManager::getInstance()->push();
    engine = CCLuaEngine::engine();
    engine->retain();
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    if (luaL_dostring(engine->getLuaState(), kScript) != 0) {
      std::fprintf(stderr, "%s\n", lua_tostring(engine->getLuaState(), -1));
      std::exit(1);
    }

    std::vector<unsigned char> pixels;
    for (int y = 0; y < kBunnyH; ++y) {
      for (int x = 0; x < kBunnyW; ++x) {
        const float dx = (x - 12.5f) / 13, dy = (y - 18) / 18.5f;
        const bool inside = dx * dx + dy * dy <= 1;
        for (unsigned char c : {255, 220, 200}) pixels.push_back(c);
        pixels.push_back(inside ? 255 : 0);
      }
    }
    texture = new CCTexture2D();
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, kBunnyW, kBunnyH, CCSize(kBunnyW, kBunnyH));
  }
  benchsupport::GLTarget target;
  CCLuaEngine* engine = nullptr;
  CCTexture2D* texture = nullptr;
};

Host& host() {
  static Host instance;
  return instance;
}

void callLua(const char* function, CCNode* parent) {
  lua_State* L = host().engine->getLuaState();
  lua_getglobal(L, function);
  int args = 0;
  if (parent) {
    luaPushCCNode(L, parent);
    args = 1;
  }
  if (lua_pcall(L, args, 0, 0) != 0) {
    std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
    std::exit(1);
  }
}

// A frame's tick, then its draw (a visit, or a floor's one call), then glFinish.
// Where the time goes is reported beside the frame: the tick and the draw in
// milliseconds a frame; the rest is the rasteriser's, waited for in glFinish.
template <typename Tick, typename Draw>
void runFrames(benchmark::State& state, Tick tick, Draw draw) {
  using Clock = std::chrono::steady_clock;
  Clock::duration ticking{}, drawing{};
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    const Clock::time_point start = Clock::now();
    tick();
    const Clock::time_point ticked = Clock::now();
    draw();
    const Clock::time_point drawn = Clock::now();
    glFinish();
    ticking += ticked - start;
    drawing += drawn - ticked;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  const double frames = static_cast<double>(state.iterations());
  state.counters["tick_ms"] = std::chrono::duration<double, std::milli>(ticking).count() / frames;
  state.counters["draw_ms"] = std::chrono::duration<double, std::milli>(drawing).count() / frames;
}

// Frames of the scheduler and a visit of the root, the script moving the
// parent's children.
void runEngineFrames(benchmark::State& state, CCNode* root, CCNode* parent) {
  callLua("startBunnies", parent);
  runFrames(
      state, [] { CCScheduler::sharedScheduler()->tick(kFrame); }, [root] { root->visit(); });
  callLua("stopBunnies", nullptr);
}

void BM_BunnymarkLoose(benchmark::State& state) {
  Host& h = host();
  CCNode* root = CCNode::node();
  root->retain();
  for (int i = 0; i < state.range(0); ++i) root->addChild(CCSprite::spriteWithTexture(h.texture));
  CCPoolManager::getInstance()->pop();
  runEngineFrames(state, root, root);
  root->release();
  CCPoolManager::getInstance()->pop();
}

void BM_BunnymarkBatch(benchmark::State& state) {
  Host& h = host();
  CCSpriteBatchNode* batch = CCSpriteBatchNode::batchNodeWithTexture(h.texture, unsigned(state.range(0)));
  batch->retain();
  const CCRect rect(0, 0, kBunnyW, kBunnyH);
  for (int i = 0; i < state.range(0); ++i) batch->addChild(CCSprite::spriteWithBatchNode(batch, rect));
  CCPoolManager::getInstance()->pop();
  runEngineFrames(state, batch, batch);
  batch->release();
  CCPoolManager::getInstance()->pop();
}

// The quads of the floors, and the index list that draws them in one call.
struct Quads {
  explicit Quads(int n) : quads(n) {
    const ccColor4B white = {255, 255, 255, 255};
    for (int i = 0; i < n; ++i) {
      for (int k : {0, 1, 2, 3, 2, 1}) indices.push_back(static_cast<GLushort>(i * 4 + k));
      quads[i].tl = {{0, 0, 0}, white, {0, 0}};
      quads[i].bl = {{0, 0, 0}, white, {0, 1}};
      quads[i].tr = {{0, 0, 0}, white, {1, 0}};
      quads[i].br = {{0, 0, 0}, white, {1, 1}};
    }
  }
  void place(int i, float x, float y) {
    const float x1 = x - kBunnyW / 2.0f, y1 = y - kBunnyH / 2.0f;
    const float x2 = x1 + kBunnyW, y2 = y1 + kBunnyH;
    quads[i].tl.vertices = {x1, y2, 0};
    quads[i].bl.vertices = {x1, y1, 0};
    quads[i].tr.vertices = {x2, y2, 0};
    quads[i].br.vertices = {x2, y1, 0};
  }
  void draw(GLuint texture) const {
    const GLsizei stride = sizeof(ccV3F_C4B_T2F);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, texture);
    const char* base = reinterpret_cast<const char*>(quads.data());
    glVertexPointer(3, GL_FLOAT, stride, base);
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(ccV3F_C4B_T2F, colors));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(ccV3F_C4B_T2F, texCoords));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  std::vector<ccV3F_C4B_T2F_Quad> quads;
  std::vector<GLushort> indices;
};

// A sprite as the Lua-tick floor's script holds it: a full userdata naming its quad.
struct QuadHandle {
  Quads* quads;
  int index;
};

// handle:setPosition(x, y), hand-written: no type check beyond Lua's own.
int setQuadPosition(lua_State* L) {
  auto* handle = static_cast<QuadHandle*>(lua_touserdata(L, 1));
  handle->quads->place(handle->index, static_cast<float>(lua_tonumber(L, 2)), static_cast<float>(lua_tonumber(L, 3)));
  return 0;
}

// The Lua-tick floor: a plain Lua 5.1 state with the tick and one handle per quad.
struct LuaFloor {
  explicit LuaFloor(Quads& quads) : L(luaL_newstate()) {
    luaL_openlibs(L);
    if (luaL_dostring(L, kFloorScript) != 0) fail();
    lua_newtable(L);  // the handles' metatable
    lua_newtable(L);  // its __index table
    lua_pushcfunction(L, setQuadPosition);
    lua_setfield(L, -2, "setPosition");
    lua_setfield(L, -2, "__index");
    lua_getglobal(L, "startBunnies");
    lua_createtable(L, static_cast<int>(quads.quads.size()), 0);
    for (int i = 0; i < static_cast<int>(quads.quads.size()); ++i) {
      new (lua_newuserdata(L, sizeof(QuadHandle))) QuadHandle{&quads, i};
      lua_pushvalue(L, -4);
      lua_setmetatable(L, -2);
      lua_rawseti(L, -2, i + 1);
    }
    if (lua_pcall(L, 1, 0, 0) != 0) fail();
    lua_pop(L, 1);
  }
  ~LuaFloor() { lua_close(L); }
  void tick() {
    lua_getglobal(L, "tickBunnies");
    if (lua_pcall(L, 0, 0, 0) != 0) fail();
  }
  [[noreturn]] void fail() {
    std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
    std::exit(1);
  }
  lua_State* L;
};

// The floor a Lua-scripted engine can reach: the tick in Lua, a method call
// per sprite into C writing its quad, then one draw.
void BM_BunnymarkLuaTick(benchmark::State& state) {
  Host& h = host();
  Quads quads(static_cast<int>(state.range(0)));
  LuaFloor floor(quads);
  runFrames(
      state, [&floor] { floor.tick(); }, [&quads, &h] { quads.draw(h.texture->getName()); });
}

// The floor: the same bounce in C++, quads rewritten in one array, one draw.
void BM_BunnymarkRaw(benchmark::State& state) {
  Host& h = host();
  const int n = static_cast<int>(state.range(0));
  std::vector<Bunny> bunnies = startBunnies(n);
  Quads quads(n);
  const auto tick = [&bunnies, &quads, n] {
    for (int i = 0; i < n; ++i) {
      move(bunnies[i]);
      quads.place(i, bunnies[i].x, bunnies[i].y);
    }
  };
  runFrames(state, tick, [&quads, &h] { quads.draw(h.texture->getName()); });
}

// The counts of one run, each drawn loose, batched and on both floors.
void counts(benchmark::internal::Benchmark* bench) {
  for (int n : {1000, 2000, 5000, 10000}) bench->Arg(n);
  bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BunnymarkLoose)->Apply(counts);
BENCHMARK(BM_BunnymarkBatch)->Apply(counts);
BENCHMARK(BM_BunnymarkRaw)->Apply(counts);
BENCHMARK(BM_BunnymarkLuaTick)->Apply(counts);

}  // namespace

#define BUNNY_RATIOS(n)                                                                               \
  {"BM_BunnymarkLoose/" #n, "BM_BunnymarkRaw/" #n}, {"BM_BunnymarkBatch/" #n, "BM_BunnymarkRaw/" #n}, \
      {"BM_BunnymarkLoose/" #n, "BM_BunnymarkLuaTick/" #n}, {                                         \
    "BM_BunnymarkBatch/" #n, "BM_BunnymarkLuaTick/" #n                                                \
  }

RATIO_MAIN_INTERLEAVED(BUNNY_RATIOS(1000), BUNNY_RATIOS(2000), BUNNY_RATIOS(5000), BUNNY_RATIOS(10000))

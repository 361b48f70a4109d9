// Visiting a tree of 10,000 nodes (root, 99 children, 100 grandchildren each)
// with every node moved each frame, so every transform is rebuilt, against a
// plain loop computing the same affine transforms down the same tree; and
// against the same loop also handing each transform to GL the way a visit
// must (push, multiply, pop), which isolates the scene graph's own cost.
#include "bench/support/RatioMain.h"

#include <GLES/gl.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/cocoa/CCAffineTransform.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/support/CCPointExtension.h"
#include "hostkit/gl/GLContext.h"
#include "hostkit/gl/OffscreenFramebuffer.h"

using namespace crane2d;

namespace {

// Times three ways of carrying the same moving tree through its transforms. lookOf derives a
// node's look from its number and movedPosition shifts it by the frame count, so each benchmark
// works on the same input. BM_NodeVisit sets the positions on real nodes and visits the root;
// BM_PlainTransformLoop composes world transforms in an array through parent indices;
// BM_PlainTransformLoopWithGL leaves the composing to GL's matrix stack. Nodes are numbered depth
// first from root 0 in all three, and that order must stay the same for the times to be
// comparable.
constexpr int kChildren = 99;
// Together with the root this makes 1 + 99 * (1 + 100) = 10,000 nodes.
constexpr int kGrandchildren = 100;

// The look of node number i: moved each frame, the rest fixed.
struct NodeLook {
  CCPoint position;
  float rotation;
  float scale;
  CCPoint anchorInPixels;
};

// Depends on the number alone, so repeated calls agree. Number 250 gives position (250, 250),
// rotation 1750 % 360 = 310 degrees and scale 1.1. The anchor (5, 5) is half of the 10 x 10
// content size set in makeNode; change the two together.
NodeLook lookOf(int i) {
  return {ccp(static_cast<float>(i % 480), static_cast<float>(i % 320)),
          static_cast<float>((i * 7) % 360), 1.0f + static_cast<float>(i % 3) * 0.1f,
          ccp(5, 5)};
}

// The shift runs through 0 to 7 and wraps, so x differs from the frame before on every frame, also
// from frame 7 (+7) to frame 8 (+0). A repeated position could let a node keep its old transform.
CCPoint movedPosition(const NodeLook& look, int frame) {
  return ccp(look.position.x + static_cast<float>(frame % 8), look.position.y);
}

// Visit needs a current GL context; it draws into an offscreen buffer.
struct GLSetup {
  GLSetup() {
    context = hostkit::GLContext::create();
    if (!context || !hostkit::GLContext::setCurrent(context.get())) {
      std::fprintf(stderr, "no GL context\n");
      return;
    }
    framebuffer = std::make_unique<hostkit::OffscreenFramebuffer>(480, 320);
    framebuffer->bind();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  // Declared before the framebuffer so that it is destroyed after it: the framebuffer's GL objects
  // go while their context still exists.
  std::unique_ptr<hostkit::GLContext> context;
  std::unique_ptr<hostkit::OffscreenFramebuffer> framebuffer;
};

CCNode* makeNode(int i) {
  NodeLook look = lookOf(i);
  CCNode* node = CCNode::node();
  node->setContentSize(CCSize(10, 10));
  node->setAnchorPoint(ccp(0.5f, 0.5f));
  node->setPosition(look.position);
  node->setRotation(look.rotation);
  node->setScale(look.scale);
  return node;
}

void BM_NodeVisit(benchmark::State& state) {
  GLSetup gl;
  CCNode* root = makeNode(0);
  // Keeps the root alive past the pool pop that follows the building of the tree; the release
  // after the loop gives this reference back.
  root->retain();
  std::vector<CCNode*> all{root};
  std::vector<NodeLook> looks{lookOf(0)};
  for (int c = 0; c < kChildren; ++c) {
    // The size before the push is the new node's number: the first child is 1, its grandchildren 2
    // to 101, the next child 102. looks grows in step, so all[i] and looks[i] describe the same
    // node.
    CCNode* child = makeNode(static_cast<int>(all.size()));
    root->addChild(child);
    all.push_back(child);
    looks.push_back(lookOf(static_cast<int>(looks.size())));
    for (int g = 0; g < kGrandchildren; ++g) {
      CCNode* grandchild = makeNode(static_cast<int>(all.size()));
      child->addChild(grandchild);
      all.push_back(grandchild);
      looks.push_back(lookOf(static_cast<int>(looks.size())));
    }
  }
  // Drains what building the tree left in the pool, before the clock starts.
  CCPoolManager::getInstance()->pop();

  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < all.size(); ++i) all[i]->setPosition(movedPosition(looks[i], frame));
    root->visit();
  }
  // Waits for GL work still queued after the timed loop, before the nodes and the framebuffer go
  // away.
  glFinish();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
  root->release();
  CCPoolManager::getInstance()->pop();
}
BENCHMARK(BM_NodeVisit)->Unit(benchmark::kMicrosecond);

// The same transforms, node to parent and down to world, in plain arrays.
struct PlainNode {
  NodeLook look;
  CCPoint position;
  // Index of the parent in the same array, or -1 for the root. A parent must stand before its
  // children.
  int parent;
  CCAffineTransform world;
};

// Each call puts its step in front of the earlier ones, so a point meets them in reverse: anchor
// to the origin, scale, rotate, move to the position. The point (5, 5) therefore lands exactly on
// the node's position. The angle is negated because positive node degrees turn clockwise with y
// up, while the affine rotation turns the other way.
CCAffineTransform localTransform(const PlainNode& node) {
  const float kRadiansPerDegree = 0.017453292f;
  CCAffineTransform t = CCAffineTransformMakeIdentity();
  t = CCAffineTransformTranslate(t, node.position.x, node.position.y);
  t = CCAffineTransformRotate(t, -node.look.rotation * kRadiansPerDegree);
  t = CCAffineTransformScale(t, node.look.scale, node.look.scale);
  return CCAffineTransformTranslate(t, -node.look.anchorInPixels.x, -node.look.anchorInPixels.y);
}

void BM_PlainTransformLoop(benchmark::State& state) {
  std::vector<PlainNode> nodes;
  nodes.push_back({lookOf(0), {}, -1, {}});
  for (int c = 0; c < kChildren; ++c) {
    int child = static_cast<int>(nodes.size());
    nodes.push_back({lookOf(child), {}, 0, {}});
    for (int g = 0; g < kGrandchildren; ++g) {
      nodes.push_back({lookOf(static_cast<int>(nodes.size())), {}, child, {}});
    }
  }
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (PlainNode& node : nodes) node.position = movedPosition(node.look, frame);
    for (PlainNode& node : nodes) {
      CCAffineTransform local = localTransform(node);
      // One forward pass is enough: the parent's world transform was already rebuilt for this
      // frame, because parents precede their children.
      node.world = node.parent < 0 ? local : CCAffineTransformConcat(local, nodes[node.parent].world);
    }
    // Nothing else reads the world transforms, so without these two barriers the compiler could
    // drop the loop's work.
    benchmark::DoNotOptimize(nodes.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(nodes.size()));
}
BENCHMARK(BM_PlainTransformLoop)->Unit(benchmark::kMicrosecond);

void multiplyInto(const CCAffineTransform& t) {
  // The 2D transform widened to GL's column-major 4 x 4: the translation fills the last column and
  // z passes through unchanged.
  const GLfloat m[16] = {t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.tx, t.ty, 0, 1};
  glMultMatrixf(m);
}

void BM_PlainTransformLoopWithGL(benchmark::State& state) {
  GLSetup gl;
  std::vector<PlainNode> nodes;
  nodes.push_back({lookOf(0), {}, -1, {}});
  for (int i = 1; i < 1 + kChildren * (1 + kGrandchildren); ++i) nodes.push_back({lookOf(i), {}, 0, {}});
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (PlainNode& node : nodes) node.position = movedPosition(node.look, frame);
    // Depth first, in the order the tree's nodes were made.
    glPushMatrix();
    multiplyInto(localTransform(nodes[0]));
    // Walks the array in step with the nested loops: 1 is the first child, 2 to 101 its
    // grandchildren, 102 the next child. The nesting supplies the hierarchy, so only local
    // transforms are needed, and each push must keep its pop or later siblings would inherit the
    // wrong matrix.
    size_t index = 1;
    for (int c = 0; c < kChildren; ++c) {
      glPushMatrix();
      multiplyInto(localTransform(nodes[index++]));
      for (int g = 0; g < kGrandchildren; ++g) {
        glPushMatrix();
        multiplyInto(localTransform(nodes[index++]));
        glPopMatrix();
      }
      glPopMatrix();
    }
    glPopMatrix();
  }
  glFinish();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(nodes.size()));
}
BENCHMARK(BM_PlainTransformLoopWithGL)->Unit(benchmark::kMicrosecond);

}  // namespace

RATIO_MAIN({"BM_NodeVisit", "BM_PlainTransformLoop"}, {"BM_NodeVisit", "BM_PlainTransformLoopWithGL"})

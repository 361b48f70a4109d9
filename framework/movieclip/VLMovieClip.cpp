/*
 * Advances sprite timelines and runs script callbacks on chosen frames. One scheduled driver calls
 * upateAllFrame, which cuts the elapsed time into slices and passes them to updateFrame of each
 * clip flagged as playing in the shared map. A clip adds rate times slice to its accumulator, and
 * each whole unit there is one frame. play and stop only switch the flag and reset the
 * accumulator, so initMovieClipUpdateFrame has to run for anything to move.
 */
#include "framework/movieclip/VLMovieClip.h"

#include "crane2d/CCScheduler.h"
#include "framework/base/luasupport/VLLuaFunctionDelegate.h"
#include "hostkit/foundation/IntegerRange.h"

namespace vortlane {

// True marks a playing clip, false a stopped one. The map holds no reference to its clips, so the
// destructor must remove them.
std::map<VLMovieClip*, bool> VLMovieClip::updateMovieClipMap;
VLMovieClip::JustForVLMovieclipUpdateFrame* VLMovieClip::pJustForVLMovieclipUpdateFrame = nullptr;
// Rounded to float first: a float delta of 1/60 then equals it exactly and takes one slice with
// nothing left over.
const double VLMovieClip::minInnerTime = static_cast<float>(1.0 / 60.0);
const double VLMovieClip::kLongestStep = 1.0;

void VLMovieClip::JustForVLMovieclipUpdateFrame::update(crane2d::ccTime dt) { VLMovieClip::upateAllFrame(dt); }

VLMovieClip* VLMovieClip::node(const std::string& name) { return made<VLMovieClip>(name); }
VLMovieClip* VLMovieClip::node(const char* name) { return made<VLMovieClip>(name); }
VLMovieClip* VLMovieClip::node(int symbolID) { return made<VLMovieClip>(symbolID); }

VLMovieClip::VLMovieClip(const std::string& name) : VLSimpleSprite(name) {}
VLMovieClip::VLMovieClip(const char* name) : VLSimpleSprite(name) {}
VLMovieClip::VLMovieClip(int symbolID) : VLSimpleSprite(symbolID) {}

VLMovieClip::~VLMovieClip() {
  if (m_pCallbacks) {
    for (auto& entry : *m_pCallbacks) entry.second->release();
    delete m_pCallbacks;
  }
  // A dead clip leaves the map rather than staying in it flagged off.
  updateMovieClipMap.erase(this);
}

bool VLMovieClip::init() {
  if (!VLSimpleSprite::init()) return false;
  m_bPlaying = false;
  setCurrentFrameIndexWithCheckCall(0);
  if (getFrameLength() < 2) {
    stop();
  } else {
    m_fAccumulator = -1;
    play();
  }
  return true;
}

int VLMovieClip::getFrameLength() const { return getSymbolInfo() ? getSymbolInfo()->frameCount : 0; }

bool VLMovieClip::play() {
  // A clip without its symbol has nothing to play.
  if (m_bPlaying || !getSymbolInfo()) return true;
  m_bPlaying = true;
  m_fAccumulator = 0;
  updateMovieClipMap[this] = true;
  return true;
}

bool VLMovieClip::stop() {
  if (!m_bPlaying) return false;
  m_bPlaying = false;
  m_fAccumulator = -1;
  updateMovieClipMap[this] = false;
  return false;
}

bool VLMovieClip::gotoAndPlay(int frame) {
  setCurrentFrameIndexWithCheckCall(frame);
  // A clip already playing keeps this -1, as play() returns early, so its new frame lasts one
  // frame longer; a stopped clip restarts from 0.
  m_fAccumulator = -1;
  return play();
}

bool VLMovieClip::gotoAndStop(int frame) {
  setCurrentFrameIndexWithCheckCall(frame);
  return stop();
}

void VLMovieClip::setCurrentFrameIndex(int frame) {
  // Asking for the current frame does nothing, so it is not drawn again.
  if (frame < 0 || frame >= getFrameLength() || frame == m_nCurrentFrame) return;
  m_nCurrentFrame = frame;
  updateToFrame(frame);
}

void VLMovieClip::setCurrentFrameIndexWithCheckCall(int frame) {
  if (frame < 0 || frame >= getFrameLength() || frame == m_nCurrentFrame) return;
  // A callback's frame is already set by checkAndCallAtFrame, and the script may have moved on
  // from it, so it must not be set again here.
  if (!checkAndCallAtFrame(frame)) setCurrentFrameIndex(frame);
}

void VLMovieClip::resetToFrame(int frame) {
  // Redraws without changing m_nCurrentFrame or running callbacks, and works for the current frame
  // too.
  if (frame >= 0 && frame < getFrameLength()) updateToFrame(frame);
}

void VLMovieClip::removeCallback(int frame) {
  if (!m_pCallbacks) return;
  auto found = m_pCallbacks->find(frame);
  if (found == m_pCallbacks->end()) return;
  found->second->release();
  m_pCallbacks->erase(found);
}

void VLMovieClip::setLuaCallbackAtFrame(int frame, crane2d::VLScriptTargetID target, int function) {
  if (frame < 0 || frame >= getFrameLength()) return;
  // Releases the old callback first; function 0 therefore just clears the frame.
  removeCallback(frame);
  if (function == 0) return;
  if (!m_pCallbacks) m_pCallbacks = new std::map<int, VLLuaFunctionDelegate*>();
  VLLuaFunctionDelegate* callback = VLLuaFunctionDelegate::create(target, function);
  callback->retain();
  (*m_pCallbacks)[frame] = callback;
}

void VLMovieClip::setLuaEndCallback(crane2d::VLScriptTargetID target, int function) {
  // A clip with no frames passes -1 here, which is ignored.
  setLuaCallbackAtFrame(getFrameLength() - 1, target, function);
}

bool VLMovieClip::checkAndCallAtFrame(int frame) {
  if (!m_pCallbacks) return false;
  auto found = m_pCallbacks->find(frame);
  if (found == m_pCallbacks->end()) return false;
  VLLuaFunctionDelegate* callback = found->second;
  // The script may clear its own callback while it runs.
  callback->retain();
  // Moved before the call, so the script sees the clip on the frame it was registered for.
  setCurrentFrameIndex(frame);
  if (crane2d::CCScriptEngineProtocol* engine = crane2d::CCScriptEngineManager::sharedManager()->getScriptEngine())
    engine->executeVLMovieclipCallback(callback->getTargetID(), callback->getFunctionID(), this);
  callback->release();
  return true;
}

bool VLMovieClip::checkAndClearCallAtFrame(int frame) {
  removeCallback(frame);
  return true;
}

void VLMovieClip::onEnter() {
  VLSimpleSprite::onEnter();
  m_bRunning = true;
}

void VLMovieClip::onExit() {
  m_bRunning = false;
  VLSimpleSprite::onExit();
}

void VLMovieClip::initMovieClipUpdateFrame() {
  if (pJustForVLMovieclipUpdateFrame) return;
  pJustForVLMovieclipUpdateFrame = new JustForVLMovieclipUpdateFrame();
  crane2d::CCScheduler::sharedScheduler()->scheduleUpdateForTarget(pJustForVLMovieclipUpdateFrame, kDriverPriority,
                                                                   false);
}

void VLMovieClip::upateAllFrame(double dt) {
  // A clock jump (a first frame timed from the epoch, a wake from sleep) would
  // be billions of slices: clips catch up at most a second at a time.
  if (dt > kLongestStep) dt = kLongestStep;
  while (dt > 0) {
    // A dt of 0.04 runs as two full slices and a last one of about 0.0067.
    const double slice = dt < minInnerTime ? dt : minInnerTime;
    // Walk by key: callbacks may start, stop, make or destroy clips.
    for (auto it = updateMovieClipMap.begin(); it != updateMovieClipMap.end();) {
      VLMovieClip* clip = it->first;
      if (it->second) clip->updateFrame(slice);
      // Looks up by the pointer's value alone, which works even if the callback destroyed the clip
      // and its entry.
      it = updateMovieClipMap.upper_bound(clip);
    }
    dt = dt >= minInnerTime ? dt - minInnerTime : 0;
  }
}

void VLMovieClip::updateFrame(double slice) {
  // Time spent off stage is not accumulated, so a clip resumes where it was.
  if (!m_bRunning || (m_bManaged && retainCount() == 1)) return;
  const int count = getFrameLength();
  if (count <= 0) return;
  const int rate = m_nSelfInstanceFrameRate != 0 ? m_nSelfInstanceFrameRate : getSymbolInfo()->frameRate;
  // At rate 30 a full slice adds 0.5, so the frame changes every second slice.
  m_fAccumulator = static_cast<float>(m_fAccumulator + static_cast<double>(rate) * slice);
  if (m_fAccumulator < 1) return;
  // Keeps the clip alive if a callback drops its last other reference.
  retain();
  if (m_pCallbacks && !m_pCallbacks->empty()) {
    int frame = m_nCurrentFrame;
    // Steps frame by frame so that no callback is skipped; frames without one are passed undrawn
    // unless they are the last. With 4 frames, current 2, accumulator 2.5 and a callback on 3:
    // frame 3 is shown and called, 1.5 remains, then frame 0 is shown with 0.5 left.
    while (true) {
      m_fAccumulator -= 1;
      const int next = static_cast<int>((static_cast<long long>(frame) + 1) % count);
      if (checkAndCallAtFrame(next)) {
        // A stop() inside the callback sets the accumulator to -1, which ends the loop here.
        if (m_fAccumulator < 1) break;
        frame = m_nCurrentFrame;
        continue;
      }
      if (m_fAccumulator < 1) {
        setCurrentFrameIndex(next);
        break;
      }
      frame = next;
    }
  } else {
    // Without callbacks the clip jumps straight to the target: frame 2 of 4 with 2.5 gives (2 + 2)
    // % 4 = 0 and keeps 0.5.
    const long long whole = hostkit::clampedFromDouble<long long>(m_fAccumulator);
    m_fAccumulator -= static_cast<float>(whole);
    setCurrentFrameIndex(static_cast<int>((m_nCurrentFrame + whole) % count));
  }
  release();
}

}  // namespace vortlane

/*
 * Declares the receiver of engine accelerometer samples and a static front that attaches and
 * detaches it. Callers either register callbacks, keeping the returned id for closing, or poll the
 * samples through the getters. All of them share one delegate, so threshold, sum and unread flag
 * are common to every user.
 */
#ifndef FRAMEWORK_MOVIECLIP_DELEGATE_VLACCELEROMETER_H
#define FRAMEWORK_MOVIECLIP_DELEGATE_VLACCELEROMETER_H

#include <map>

#include "crane2d/platform/CCAccelerometerDelegate.h"
#include "crane2d/script_support/CCScriptSupport.h"
#include "crane2d/support/CCNotificationCenter.h"
#include "framework/base/core/FuncCallFuncODelegate.h"
#include "framework/base/luasupport/VLLuaFunctionDelegate.h"
#include "framework/movieclip/delegate/VLAcceleration.h"

namespace vortlane {

// The engine accelerometer's receiver: filters samples by a per-axis
// threshold, keeps the latest unread one and a running sum, and hands each
// passing sample to native and script callbacks in id order.
class VLAccelerometerDelegate : public crane2d::CCAccelerometerDelegate {
 public:
  VLAccelerometerDelegate();
  ~VLAccelerometerDelegate() override;

  void didAccelerate(crane2d::CCAcceleration* sample) override;

  void addCallback(int id, crane2d::CCObject* target, crane2d::SEL_CallFuncO selector);
  void addCallback(int id, crane2d::VLScriptTargetID targetID, int functionID);
  void delCallback(int id);
  bool hasCallbacks() const { return !m_native.empty() || !m_script.empty(); }

  // Zeroes the object in place, so pointers from getAllVLAcceleration stay valid.
  void resetSum() { m_pSum->init(0, 0, 0, 0); }
  // Compared with the absolute value of each axis; it affects callbacks and the kept sample, but
  // not the sum.
  void setDistance(double distance) { m_distance = distance; }
  double getDistance() const { return m_distance; }
  VLAcceleration* getVLAcceleration(bool markRead);
  // Marks the kept sample as read, which allows the next passing one to replace it.
  void setIsNew() { m_isNew = false; }
  bool getIsNew() const { return m_isNew; }
  // The live object and not a copy: its values change with the next passing sample, and the
  // delegate keeps ownership. The same holds for the sum below, which changes with every sample.
  VLAcceleration* getCurrentVLAcceleration() { return m_pCurrent; }
  VLAcceleration* getAllVLAcceleration() { return m_pSum; }

 private:
  void callBack();

  // Each map holds one reference per callback, released on removal or in the destructor.
  std::map<int, FuncCallFuncODelegate*> m_native;
  std::map<int, VLLuaFunctionDelegate*> m_script;
  // True while the kept sample has not been marked as read.
  bool m_isNew = false;
  VLAcceleration* m_pKept;
  VLAcceleration* m_pCurrent;
  VLAcceleration* m_pSum;
  double m_distance = 0;
};

// Opens and closes the engine accelerometer's feed for any number of callbacks.
class VLAccelerometer {
 public:
  static VLAccelerometerDelegate* vlAccelerometerDelegate();
  static bool isOpened;
  // The last id handed out; the functions that register a callback increase it first.
  static int index;

  // Starts the feed without a callback, for polling. Returns false if it is already open.
  static bool open();
  static int open(crane2d::CCObject* target, crane2d::SEL_CallFuncO selector);
  static int open(crane2d::VLScriptTargetID targetID, int functionID);
  static void close();
  static void close(int id);

  static void setDistance(double distance) { vlAccelerometerDelegate()->setDistance(distance); }
  static double getDistance() { return vlAccelerometerDelegate()->getDistance(); }
  static bool getIsOpened() { return isOpened; }
  static VLAcceleration* getVLAcceleration(bool markRead) {
    return vlAccelerometerDelegate()->getVLAcceleration(markRead);
  }
  static VLAcceleration* getCurrentVLAcceleration() {
    return vlAccelerometerDelegate()->getCurrentVLAcceleration();
  }
  static VLAcceleration* getAllVLAcceleration() {
    return vlAccelerometerDelegate()->getAllVLAcceleration();
  }
  static void setIsNew() { vlAccelerometerDelegate()->setIsNew(); }
  static bool getIsNew() { return vlAccelerometerDelegate()->getIsNew(); }
};

}  // namespace vortlane

#endif

#ifndef TESTS_CRANE2D_MENUS_MENUTESTSUPPORT_H
#define TESTS_CRANE2D_MENUS_MENUTESTSUPPORT_H

#include <string>
#include <vector>

#include "crane2d/menu_nodes/CCMenuItem.h"
#include "tests/support/crane2d/SharedGLView.h"

namespace testsupport {

using Log = std::vector<std::string>;

// Destroys everything released or autoreleased so far.
void drainPool();

// An item of a given size that logs "<name> selected", "unselected" and
// "activate" (the last through its native callback).
class RecordingItem : public crane2d::CCMenuItem {
 public:
  static RecordingItem* make(const std::string& name, float w, float h, Log* log);
  void selected() override;
  void unselected() override;
  void called(crane2d::CCObject* sender);

 private:
  std::string m_name;
  Log* m_log = nullptr;
};

}  // namespace testsupport

#endif

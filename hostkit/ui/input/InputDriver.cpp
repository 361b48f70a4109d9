/*
 * Feeds fingers and keys into the view tree as touches, text and key presses. TouchDriver keeps
 * one Touch per finger id in down_, from its first report until it is ended or cancelled, and
 * hands its target plain pointers to them. The KeyboardDriver calls look up the first responder
 * afresh each time and return false when it cannot take the input. Tab and back-tab go through
 * focusNeighbour, which picks among the fields a person could reach.
 */
#include "hostkit/ui/input/InputDriver.h"

#include <algorithm>

#include "hostkit/ui/text/TextInputs.h"

namespace hostkit {
namespace {

// Null both when nothing has the focus and when the focused responder takes no text, so callers
// need one check.
TextInput* textTarget() { return dynamic_cast<TextInput*>(Responder::firstResponder()); }

// The fields below `root` that could take the focus, in tree order.
std::vector<EditableText*> focusableFields(View& root) {
  std::vector<EditableText*> fields;
  std::vector<View*> pending{&root};
  while (!pending.empty()) {
    View* view = pending.back();
    pending.pop_back();
    if (auto* field = dynamic_cast<EditableText*>(view); field && field->canBecomeFirstResponder())
      fields.push_back(field);
    // Pushed last to first, so the first subview is popped next and the fields come out in tree
    // order.
    for (auto it = view->subviews().rbegin(); it != view->subviews().rend(); ++it) pending.push_back(it->get());
  }
  return fields;
}

// Those a person could click, in reading order: a point in their middle
// reaches them (nothing hidden, covered or switched off).
std::vector<EditableText*> reachableFields(View& root) {
  std::vector<EditableText*> fields = focusableFields(root);
  fields.erase(std::remove_if(fields.begin(), fields.end(),
                              [&root](EditableText* field) {
                                const Rect box = field->frame();
                                // Only the frame's size is used, because the point is in the
                                // field's own coordinates: a frame at (40, 100) of 200 by 30 gives
                                // (100, 15).
                                View* hit = root.hitTest(field->convertToWindow(Point{box.width / 2, box.height / 2}));
                                // The hit may be a view inside the field, so contains is asked
                                // instead of comparing pointers.
                                return !hit || !field->contains(hit);
                              }),
               fields.end());
  // Fields with the same top go left to right, and those with the same corner keep their tree
  // order because the sort is stable. Tops are compared exactly, so half a point of difference
  // already makes another row.
  std::stable_sort(fields.begin(), fields.end(), [](EditableText* a, EditableText* b) {
    const Rect ra = a->frameInWindow();
    const Rect rb = b->frameInWindow();
    return ra.y != rb.y ? ra.y < rb.y : ra.x < rb.x;
  });
  return fields;
}

bool hasOther(const std::vector<EditableText*>& fields, const EditableText& field) {
  return std::any_of(fields.begin(), fields.end(), [&field](EditableText* f) { return f != &field; });
}

// Shown, but with fingers switched off on it or above it.
bool switchedOff(const View& field) {
  // The walk goes on after a switched-off view is found, since a hidden or nearly transparent view
  // further up must still give false.
  bool off = false;
  for (const View* up = &field; up; up = up->superview()) {
    if (up->isHidden() || up->alpha() < 0.01) return false;
    off = off || !up->isUserInteractionEnabled();
  }
  return off;
}

// The focus to the next (or previous) field of the screen, round the end.
bool focusNeighbour(EditableText& from, bool backwards) {
  View* root = &from;
  while (root->superview()) root = root->superview();
  std::vector<EditableText*> fields = reachableFields(*root);
  if (!hasOther(fields, from)) {
    // A screen may switch its other fields off while one is edited: they
    // come back once it ends.
    std::vector<EditableText*> off = focusableFields(*root);
    off.erase(std::remove_if(off.begin(), off.end(), [](EditableText* f) { return !switchedOff(*f); }), off.end());
    // Asked before the focus is given up, so a screen with no switched-off field to gain is not
    // disturbed.
    if (!hasOther(off, from)) return false;
    from.resignFirstResponder();
    fields = reachableFields(*root);
    if (!hasOther(fields, from)) {
      // Ending the edit brought no other field within reach, so `from` takes the focus back.
      from.becomeFirstResponder();
      return false;
    }
  }
  auto at = std::find(fields.begin(), fields.end(), &from);
  // A `from` that is not in the list leads to the first field in either direction. The list is not
  // empty here, as hasOther has found a field in it.
  size_t index = at == fields.end() ? 0 : static_cast<size_t>(at - fields.begin());
  // Adding size - 1 steps back without taking the unsigned index below zero: with 3 fields, back
  // from 0 is (0 + 2) % 3 = 2, and forward from 2 is (2 + 1) % 3 = 0.
  if (at != fields.end()) index = (index + (backwards ? fields.size() - 1 : 1)) % fields.size();
  return fields[index]->becomeFirstResponder();
}

}  // namespace

Responder::Touches TouchDriver::update(const std::vector<Finger>& fingers, TouchPhase phase) {
  Responder::Touches touches;
  for (const Finger& finger : fingers) {
    // An unknown id gets an empty entry here, which the check below fills.
    std::unique_ptr<Touch>& touch = down_[finger.id];
    if (!touch) {
      // A finger the platform never saw start still arrives as a touch.
      touch = std::make_unique<Touch>(Point{finger.x, finger.y});
    }
    touch->moveTo({finger.x, finger.y}, phase);
    touches.push_back(touch.get());
  }
  return touches;
}

void TouchDriver::lift(const std::vector<Finger>& fingers) {
  for (const Finger& finger : fingers) down_.erase(finger.id);
}

void TouchDriver::began(const std::vector<Finger>& fingers) {
  Responder::Touches touches;
  for (const Finger& finger : fingers) {
    std::unique_ptr<Touch>& touch = down_[finger.id];
    // A finger that goes down again under an id still in down_ gets a new Touch, and the old one
    // is destroyed.
    touch = std::make_unique<Touch>(Point{finger.x, finger.y});
    touches.push_back(touch.get());
  }
  target_.touchesBegan(touches);
}

void TouchDriver::moved(const std::vector<Finger>& fingers) {
  target_.touchesMoved(update(fingers, TouchPhase::Moved));
}

void TouchDriver::ended(const std::vector<Finger>& fingers) {
  // The target must be done with the touches before lift destroys them, because the list holds
  // plain pointers to objects that down_ owns. A target must not keep those pointers after this
  // call.
  target_.touchesEnded(update(fingers, TouchPhase::Ended));
  lift(fingers);
}

void TouchDriver::cancelled(const std::vector<Finger>& fingers) {
  target_.touchesCancelled(update(fingers, TouchPhase::Cancelled));
  lift(fingers);
}

// The pointer stays down_'s own and is good until the finger is lifted or goes down again.
Touch* TouchDriver::touch(int finger) const {
  auto it = down_.find(finger);
  return it == down_.end() ? nullptr : it->second.get();
}

bool KeyboardDriver::type(const std::string& utf8) {
  TextInput* input = textTarget();
  if (!input) return false;
  input->insertText(utf8);
  return true;
}

bool KeyboardDriver::backspace() {
  TextInput* input = textTarget();
  if (!input) return false;
  input->deleteBackward();
  return true;
}

bool KeyboardDriver::compose(const std::string& utf8) {
  TextInput* input = textTarget();
  if (!input) return false;
  input->setMarkedText(utf8);
  return true;
}

bool KeyboardDriver::commitComposition() {
  TextInput* input = textTarget();
  if (!input) return false;
  input->unmarkText();
  return true;
}

// Caret moves and Delete return true whenever a field has the focus, even if nothing changed; the
// other keys return what the call they make reports.
bool KeyboardDriver::press(EditingKey key) {
  auto* field = dynamic_cast<EditableText*>(Responder::firstResponder());
  if (!field) return false;
  switch (key) {
    case EditingKey::Left: field->moveCaret(CaretMove::Left); return true;
    case EditingKey::Right: field->moveCaret(CaretMove::Right); return true;
    case EditingKey::Home: field->moveCaret(CaretMove::Home); return true;
    case EditingKey::End: field->moveCaret(CaretMove::End); return true;
    case EditingKey::Delete: field->deleteForward(); return true;
    case EditingKey::Tab: return focusNeighbour(*field, false);
    case EditingKey::BackTab: return focusNeighbour(*field, true);
    case EditingKey::Escape: return field->resignFirstResponder();
    case EditingKey::Copy: return field->copyToPasteboard();
    case EditingKey::Paste: return field->pasteFromPasteboard();
  }
  return false;
}

}  // namespace hostkit

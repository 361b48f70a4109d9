/*
 * Implements a label that the keyboard can edit. Keystrokes arrive through insertText and
 * deleteBackward, the optional m_pDelegate may refuse them, and accepted changes end in setString,
 * which keeps the input, its character count and the displayed text in step. While the input is
 * empty the same label shows the placeholder in its own colour. The keyboard opens or closes after
 * the dispatcher has agreed to attach or detach.
 */
#include "crane2d/text_input_node/CCTextFieldTTF.h"

#include "crane2d/CCDirector.h"
#include "crane2d/platform/CCEGLView.h"
#include "hostkit/foundation/Utf8.h"

namespace crane2d {

namespace {

// Shared by both factories. The placeholder is set after init has succeeded, and a null one leaves
// the field without a call to setPlaceHolder.
template <typename Init>
CCTextFieldTTF* madeField(const char* placeholder, Init init) {
  auto* field = new CCTextFieldTTF();
  if (!init(field)) {
    delete field;
    return nullptr;
  }
  field->autorelease();
  if (placeholder) field->setPlaceHolder(placeholder);
  return field;
}

}  // namespace

CCTextFieldTTF::~CCTextFieldTTF() {
  // Nothing will take the keyboard's text once this field is gone.
  if (m_bAttached) setKeyboardOpen(false);
}

CCTextFieldTTF* CCTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const CCSize& dimensions,
                                                         CCTextAlignment alignment, const char* fontName,
                                                         float fontSize) {
  return madeField(placeholder, [&](CCTextFieldTTF* field) {
    return field->initWithPlaceHolder("", dimensions, alignment, fontName, fontSize);
  });
}

CCTextFieldTTF* CCTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const char* fontName,
                                                         float fontSize) {
  return madeField(placeholder, [&](CCTextFieldTTF* field) { return field->initWithString("", fontName, fontSize); });
}

// The label starts from the empty input, so it shows the placeholder.
bool CCTextFieldTTF::initWithPlaceHolder(const char* placeholder, const CCSize& dimensions, CCTextAlignment alignment,
                                         const char* fontName, float fontSize) {
  if (placeholder) m_sPlaceHolder = placeholder;
  return CCLabelTTF::initWithString("", dimensions, alignment, fontName, fontSize);
}

bool CCTextFieldTTF::initWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize) {
  if (placeholder) m_sPlaceHolder = placeholder;
  return CCLabelTTF::initWithString("", fontName, fontSize);
}

// Does nothing while the director has no view.
void CCTextFieldTTF::setKeyboardOpen(bool open) {
  if (CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView()) view->setIMEKeyboardState(open);
}

// When another field was attached, the dispatcher does not go through that field's detachWithIME,
// so the keyboard is not closed by it just before it is opened here.
bool CCTextFieldTTF::attachWithIME() {
  const bool attached = CCIMEDelegate::attachWithIME();
  if (attached) setKeyboardOpen(true);
  return attached;
}

bool CCTextFieldTTF::detachWithIME() {
  const bool detached = CCIMEDelegate::detachWithIME();
  if (detached) setKeyboardOpen(false);
  return detached;
}

// Without a delegate the answer is yes; this overrides the base class, which refuses by default.
bool CCTextFieldTTF::canAttachWithIME() { return !m_pDelegate || !m_pDelegate->refuseAttach(this); }

bool CCTextFieldTTF::canDetachWithIME() { return !m_pDelegate || !m_pDelegate->refuseDetach(this); }

// Takes the text up to the first newline, then treats the newline as the end of editing: "ab\ncd"
// appends "ab" and detaches. If the delegate refuses "ab", the newline is ignored as well; if it
// refuses just the newline, "ab" stays and the field remains attached.
void CCTextFieldTTF::insertText(const char* text, int len) {
  if (!text || len <= 0) return;
  // Copies len bytes, so text need not end in a null.
  std::string inserted(text, static_cast<size_t>(len));
  const size_t newline = inserted.find('\n');
  // A newline ends the input: what follows it in this insert is dropped.
  if (newline != std::string::npos) inserted.resize(newline);

  if (!inserted.empty()) {
    if (m_pDelegate && m_pDelegate->refuseInsert(this, inserted.c_str(), static_cast<int>(inserted.size()))) return;
    setString((m_sInputText + inserted).c_str());
  }
  if (newline == std::string::npos) return;
  if (m_pDelegate && m_pDelegate->refuseInsert(this, "\n", 1)) return;
  detachWithIME();
}

void CCTextFieldTTF::deleteBackward() {
  const size_t length = m_sInputText.size();
  if (length == 0) return;
  // A count of bytes, not characters: with a length of 3 and a last character starting at 1, two
  // bytes go and one stays.
  const size_t deleted = length - hostkit::previousCharacterStart(m_sInputText, length);
  // The delegate sees the doomed bytes inside m_sInputText itself, so the pointer holds only until
  // the text changes.
  if (m_pDelegate &&
      m_pDelegate->refuseDelete(this, m_sInputText.c_str() + length - deleted, static_cast<int>(deleted)))
    return;
  setString(m_sInputText.substr(0, length - deleted).c_str());
}

void CCTextFieldTTF::setString(const char* text) {
  m_sInputText = text ? text : "";
  m_nCharCount = static_cast<int>(hostkit::characterCount(m_sInputText));
  // Calls the base class directly, so the placeholder is displayed without being stored as input.
  CCLabelTTF::setString(m_sInputText.empty() ? m_sPlaceHolder.c_str() : m_sInputText.c_str());
}

void CCTextFieldTTF::setPlaceHolder(const char* text) {
  m_sPlaceHolder = text ? text : "";
  // With input present the new placeholder is just stored, and appears once the input is emptied.
  if (m_sInputText.empty()) CCLabelTTF::setString(m_sPlaceHolder.c_str());
}

void CCTextFieldTTF::draw() {
  if (m_pDelegate && m_pDelegate->takeOverDraw(this)) return;
  if (!m_sInputText.empty()) {
    CCLabelTTF::draw();
    return;
  }
  // The placeholder's colour is set for this one draw and then put back, so getColor keeps
  // reporting the colour of the real text.
  const ccColor3B color = getColor();
  setColor(m_ColorSpaceHolder);
  CCLabelTTF::draw();
  setColor(color);
}

}  // namespace crane2d

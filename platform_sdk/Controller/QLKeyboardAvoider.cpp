#include "platform_sdk/Controller/QLKeyboardAvoider.h"

#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/input/Animation.h"
#include "platform_sdk/Controller/QLBaseViewController.h"

    std::shared_ptr<QLKeyboardAvoider>
    QLKeyboardAvoider::make(const std::shared_ptr<hostkit::View>& screenView,
                            const std::shared_ptr<hostkit::ScrollView>& content) {
  auto avoider = std::make_shared<QLKeyboardAvoider>();
  avoider->view_ = screenView;
  avoider->content_ = content;
  return avoider;
}

void QLKeyboardAvoider::watch(const std::shared_ptr<hostkit::TextField>& field, std::function<void()> ended) {
  fields_.push_back(field);
  std::weak_ptr<QLKeyboardAvoider> weak = weak_from_this();
  hostkit::TextField* raw = field.get();  // the field owns its hooks
  field->setDidBeginEditing([weak, raw] {
    if (auto self = weak.lock()) self->began(*raw);
  });
  field->setDidEndEditing([weak, ended] {
    if (ended) ended();
    if (auto self = weak.lock()) self->ended();
  });
}

void QLKeyboardAvoider::began(hostkit::TextField& field) {
  auto view = view_.lock();
  auto content = content_.lock();
  const double keyboard = QLBaseViewController::keyboardCover();
  if (!view || !content || keyboard == 0) return;
  // Where the field stands now, the content's shift included: a second
  // field focused while shifted moves the content only by what is missing.
  const hostkit::Rect frame = field.frameIn(*view);
  const double room = view->bounds().height - keyboard - (frame.y + frame.height) - 30;
  if (room >= 0) return;
  const hostkit::Transform moved = hostkit::Transform::translation(0, room + content->transform().ty);
  hostkit::Animation::animate(0.3, [content, moved] { content->setTransform(moved); });
}

void QLKeyboardAvoider::ended() {
  // The next field, if any, takes the focus right after this one lets go.
  std::weak_ptr<QLKeyboardAvoider> weak = weak_from_this();
  hostkit::RunLoop::main().post([weak] {
    auto self = weak.lock();
    if (!self) return;
    for (const auto& field : self->fields_)
      if (auto shown = field.lock(); shown && shown->isFirstResponder()) return;
    if (auto content = self->content_.lock())
      hostkit::Animation::animate(0.3, [content] { content->setTransform(hostkit::Transform::identity()); });
  });
}

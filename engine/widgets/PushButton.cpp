#include "engine/widgets/PushButton.h"

#include "engine/runtime/Runtime.h"

namespace eng {

std::shared_ptr<PushButton> PushButton::create(Runtime& rt, PushButtonOptions options) {
  auto b = std::make_shared<PushButton>(rt, std::move(options));
  Handle<PushButton> self(b);
  b->setTouchListener([self](const TouchEvent& e) {
    if (auto p = self.lock()) p->onTouch(e);
  });
  return b;
}

PushButton::PushButton(Runtime& rt, PushButtonOptions options)
    : Group(rt.display), rt_(rt), options_(std::move(options)) {
  name = options_.name.empty() ? "button:" + options_.label : options_.name;
  if (options_.font.empty()) options_.font = rt.display.defaultFont();
  normal_ = rt.display.newImage(options_.defaultFile, options_.width, options_.height);
  insert(normal_);
  // Without a pressed image the rest image simply stays while pressed.
  overImage_ = rt.display.newImage(options_.overFile.empty() ? options_.defaultFile : options_.overFile,
                                   options_.width, options_.height);
  overImage_->isVisible = false;
  insert(overImage_);
  if (!options_.label.empty()) setLabel(options_.label);
}

void PushButton::setLabel(const std::string& label) {
  options_.label = label;
  if (!label_) {
    label_ = rt_.display.newText(label, options_.font, options_.fontSize);
    label_->x = options_.labelXOffset, label_->y = options_.labelYOffset;
    insert(label_);
    showPressed(isPressed());
  } else {
    label_->setText(label);
  }
}

void PushButton::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled && pressed_) {
    pressed_ = over_ = false;
    showPressed(false);
  }
}

void PushButton::setWidth(double w) {
  options_.width = w;
  normal_->setWidth(w);
  overImage_->setWidth(w);
}

void PushButton::setHeight(double h) {
  options_.height = h;
  normal_->setHeight(h);
  overImage_->setHeight(h);
}

void PushButton::showPressed(bool on) {
  normal_->isVisible = !on;
  overImage_->isVisible = on;
  if (label_) {
    const Color& c = on ? options_.labelColor.over : options_.labelColor.normal;
    label_->setFillColor(c.r, c.g, c.b, c.a);
  }
}

bool PushButton::contains(const TouchEvent& e) const {
  // The rest image stays in the tree while hidden and always has the button's size.
  return normal_->containsContentPoint({e.contentX, e.contentY});
}

void PushButton::onTouch(const TouchEvent& e) {
  if (!enabled_) return;
  if (e.phase == Phase::Press) {
    // A second finger on a pressed button changes nothing. A press whose touch lost its focus
    // unseen (its end was swallowed by a scene change or an alert) is over, though.
    if (pressed_ && rt_.touch.hasFocus(touchId_)) return;
    pressed_ = over_ = true;
    touchId_ = e.id;
    showPressed(true);
    rt_.touch.setFocus(handle(), e.id);
    if (options_.onPress) options_.onPress();
    return;
  }
  if (!pressed_ || e.id != touchId_) return;
  if (e.phase == Phase::Move) {
    over_ = contains(e);
    showPressed(over_);
    return;
  }
  bool act = e.phase == Phase::Release && contains(e);
  pressed_ = over_ = false;
  showPressed(false);
  rt_.touch.releaseFocus(e.id);
  if (act && options_.onRelease) options_.onRelease();
}

}  // namespace eng

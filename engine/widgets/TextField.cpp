#include "engine/widgets/TextField.h"

#include <algorithm>

#include "engine/display/Image.h"
#include "engine/runtime/Runtime.h"

namespace eng {

namespace {
constexpr double kPadding = 4;
constexpr double kCaretWidth = 2;
// The end of a long text is laid out from this many characters on, twice as many each time
// until it is wider than the field.
constexpr size_t kFirstTail = 16;

bool continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t codePoints(const std::string& s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !continuation(c); }));
}

/// Appends to `into` the first characters of `from`, at most `room` of them, leaving out control
/// characters when `dropControls`; returns how many it appended. A stray continuation byte begins
/// no character and is dropped, so that a count of characters is what backspace removes.
size_t takeCharacters(const std::string& from, size_t room, std::string& into, bool dropControls) {
  size_t taken = 0;
  for (size_t i = 0; i < from.size() && taken < room;) {
    size_t end = i + 1;
    while (end < from.size() && continuation(from[end])) ++end;
    const unsigned char c = static_cast<unsigned char>(from[i]);
    if (!continuation(from[i]) && !(dropControls && (c < 0x20 || c == 0x7f))) {
      into.append(from, i, end - i);
      ++taken;
    }
    i = end;
  }
  return taken;
}

/// The byte at which the last n characters of s begin.
size_t tailStart(const std::string& s, size_t n) {
  size_t i = s.size();
  while (i > 0 && n > 0) {
    --i;
    if (!continuation(s[i])) --n;
  }
  return i;
}
}  // namespace

std::shared_ptr<TextField> TextField::create(Runtime& rt, TextFieldOptions options) {
  auto f = std::make_shared<TextField>(rt, std::move(options));
  Handle<TextField> self(f);
  // Set here and not in the constructor, because the handle needs the shared_ptr that exists only
  // once make_shared returns. Capturing the handle also keeps the field from owning itself through
  // its own listener.
  f->setTouchListener([self](const TouchEvent& e) {
    if (e.phase != Phase::Press) return;
    if (auto p = self.lock()) p->setFocus();
  });
  return f;
}

TextField::TextField(Runtime& rt, TextFieldOptions options)
    : Group(rt.display), rt_(rt), options_(std::move(options)), owner_(rt.textInput.newOwnerId()) {
  name = options_.name;
  if (options_.font.empty()) options_.font = rt.display.defaultFont();
  x = options_.x, y = options_.y;
  double w = options_.width, h = options_.height;

  ObjectPtr back;
  if (!options_.backgroundFile.empty()) {
    back = rt.display.newImage(options_.backgroundFile, w, h);
    back->isVisible = !options_.hideBackground;
  } else {
    auto r = rt.display.newRect(0, 0, w, h);
    const Color& c = options_.backgroundColor;
    // A hidden backdrop is drawn clear rather than hidden, so that the field still takes presses.
    r->setFillColor(c.r, c.g, c.b, options_.hideBackground ? 0 : c.a);
    back = r;
  }
  back->name = "textField background";
  Group::insert(back);

  window_ = rt.display.newGroup();
  // The clip is centred on the group's origin like the field itself, so text that slides left is
  // cut at the field's edges.
  window_->clip = Bounds{-w / 2, -h / 2, w / 2, h / 2};
  Group::insert(window_);

  const Color& tc = options_.textColor;
  shown_ = rt.display.newText("", options_.font, options_.fontSize);
  // With the anchor at the left edge, x is where the text begins, which layoutText relies on.
  shown_->anchorX = 0;
  shown_->setFillColor(tc.r, tc.g, tc.b, tc.a);
  window_->insert(shown_);

  placeholder_ = rt.display.newText(options_.placeholder, options_.font, options_.fontSize);
  placeholder_->anchorX = 0;
  placeholder_->x = -w / 2 + kPadding;
  placeholder_->setFillColor(tc.r, tc.g, tc.b, tc.a * 0.45);
  window_->insert(placeholder_);

  // The caret follows the font size but stays inside the field: with the defaults, min(28, 19.8)
  // gives 19.8.
  caret_ = rt.display.newRect(0, 0, kCaretWidth, std::min(h - 2, options_.fontSize * 1.1));
  caret_->setFillColor(tc.r, tc.g, tc.b, tc.a);
  caret_->isVisible = false;
  caret_->name = "textField caret";
  window_->insert(caret_);

  layoutText();
}

void TextField::setText(const std::string& text) {
  text_.clear();
  length_ = takeCharacters(text, options_.maxLength, text_, false);
  layoutText();
}

void TextField::layoutText() {
  // Only as much of the end as fills the field is laid out and drawn, so the cost of a keystroke
  // does not grow with the text.
  std::string shown = text_;
  for (size_t n = kFirstTail; n < length_; n *= 2) {
    std::string tail = text_.substr(tailStart(text_, n));
    if (rt_.display.fonts().layout(options_.font, options_.fontSize, tail, 0).width > options_.width) {
      shown = std::move(tail);
      break;
    }
  }
  shown_->setText(shown);
  placeholder_->isVisible = text_.empty() && !options_.placeholder.empty();
  double left = -options_.width / 2 + kPadding;
  double room = options_.width - 2 * kPadding - kCaretWidth;
  double tw = shown.empty() ? 0 : shown_->width();
  // Too long a text slides left so that its end, where typing happens, stays in view.
  shown_->x = left - std::max(0.0, tw - room);
  caret_->x = shown_->x + tw + kCaretWidth / 2;
}

void TextField::setFocus() {
  if (focused_ || isRemoved()) return;
  Handle<TextField> self(std::static_pointer_cast<TextField>(shared_from_this()));
  rt_.textInput.focus(owner_, {.onText = [self](const std::string& s) { self->append(s); },
                               .onBackspace = [self] { self->backspace(); },
                               .onEnter =
                                   [self] {
                                     auto f = self.lock();
                                     if (!f || !f->options_.onSubmitted) return;
                                     // The callback and the text are both copied, so a handler
                                     // that calls setText does not change the string it is
                                     // reading.
                                     auto cb = f->options_.onSubmitted;
                                     cb(std::string(f->text_));
                                   },
                               .onFocusLost =
                                   [self] {
                                     if (auto f = self.lock()) f->lost();
                                   }});
  // Set before onBegan runs, so a handler that calls releaseFocus at once finds the field focused.
  focused_ = true;
  startBlink();
  if (options_.onBegan) options_.onBegan();
}

void TextField::releaseFocus() {
  if (!focused_) return;
  rt_.textInput.release(owner_);
  // If the release has already reported the loss through onFocusLost, this call returns early and
  // onEnded still runs once.
  lost();
}

void TextField::lost() {
  if (!focused_) return;
  focused_ = false;
  rt_.timers.cancel(blink_);
  blink_ = {};
  caret_->isVisible = false;
  if (options_.onEnded) options_.onEnded();
}

void TextField::markRemoved() {
  Group::markRemoved();
  // Clears the state directly instead of calling lost, so this function does not itself run
  // onEnded.
  if (!focused_) return;
  rt_.textInput.release(owner_);
  focused_ = false;
  rt_.timers.cancel(blink_);
  blink_ = {};
}

void TextField::startBlink() {
  rt_.timers.cancel(blink_);
  caret_->isVisible = true;
  Handle<TextField> self(std::static_pointer_cast<TextField>(shared_from_this()));
  // The timer's handle is known only after every() returns, so the callback reads it through this
  // shared slot.
  auto id = std::make_shared<TimerHandle>();
  Timers* timers = &rt_.timers;
  // The timer ends itself when it outlives the field (a field that was never inserted).
  *id = rt_.timers.every(kBlinkMs, [self, id, timers](int) {
    auto f = self.lock();
    if (!f) return timers->cancel(*id);
    f->caret_->isVisible = !f->caret_->isVisible;
  });
  blink_ = *id;
}

void TextField::append(const std::string& utf8) {
  // One line only: line breaks and other control characters are dropped. Past maxLength the rest
  // is refused, however much arrives at once.
  std::string add;
  const size_t taken = takeCharacters(utf8, options_.maxLength - length_, add, true);
  if (add.empty()) return;
  text_ += add;
  length_ += taken;
  layoutText();
  caret_->isVisible = true;
  if (options_.onEditing) options_.onEditing(text_);
}

void TextField::backspace() {
  if (text_.empty()) return;
  // Drop continuation bytes (10xxxxxx) and then the lead byte of the last character.
  size_t n = text_.size();
  while (n > 0 && (static_cast<unsigned char>(text_[n - 1]) & 0xC0) == 0x80) --n;
  text_.resize(n > 0 ? n - 1 : 0);
  length_ = codePoints(text_);
  layoutText();
  caret_->isVisible = true;
  if (options_.onEditing) options_.onEditing(text_);
}

}  // namespace eng

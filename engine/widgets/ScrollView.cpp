#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guard.h"
#include "engine/runtime/Runtime.h"

namespace eng {

namespace {
// Samples older than this at the release do not count towards the flick speed, so a finger that
// stops before it lifts leaves the content still.
constexpr double kFlickWindowMs = 100;
// Below this speed (units per ms) a glide is over.
constexpr double kStopSpeed = 0.01;
constexpr double kBarThickness = 4;
}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(Runtime& rt, ScrollViewOptions options) {
  auto v = std::make_shared<ScrollView>(rt, std::move(options));
  Handle<ScrollView> self(v);
  v->touchArea_->setTouchListener([self](const TouchEvent& e) {
    if (auto p = self.lock()) p->onTouch(e);
  });
  return v;
}

ScrollView::ScrollView(Runtime& rt, ScrollViewOptions options)
    : Group(rt.display), rt_(rt), options_(std::move(options)) {
  if (options_.width <= 0) options_.width = rt.display.fit().canvasW;
  if (options_.height <= 0) options_.height = rt.display.fit().canvasH;
  name = options_.name;
  x = options_.x, y = options_.y;
  double w = options_.width, h = options_.height;
  clip = Bounds{0, 0, w, h};

  background_ = rt.display.newRect(w / 2, h / 2, w, h);
  const Color& bg = options_.backgroundColor;
  background_->setFillColor(bg.r, bg.g, bg.b, bg.a);
  background_->isVisible = !options_.hideBackground;
  background_->name = "scrollView background";
  Group::insert(background_);

  content_ = rt.display.newGroup();
  content_->name = "scrollView content";
  Group::insert(content_);

  for (auto* bar : {&hBar_, &vBar_}) {
    *bar = rt.display.newRect(0, 0, kBarThickness, kBarThickness);
    (*bar)->setFillColor(0, 0, 0, 0.4);
    (*bar)->isVisible = false;
    (*bar)->name = "scrollView bar";
    Group::insert(*bar);
  }

  // On top of everything and drawn fully transparent, but opaque to hit tests (alpha 1, not
  // merely hit-testable): the view then stops taking touches when it is itself made transparent.
  touchArea_ = rt.display.newRect(w / 2, h / 2, w, h);
  touchArea_->setFillColor(0, 0, 0, 0);
  touchArea_->name = "scrollView touch area";
  Group::insert(touchArea_);
}

Matrix ScrollView::localMatrix() const {
  return DisplayObject::localMatrix() *
         Matrix::translate(-anchorX * options_.width, -anchorY * options_.height);
}

Bounds ScrollView::contentBounds() const {
  return transformedBounds(worldMatrix(), 0, 0, options_.width, options_.height);
}

Bounds ScrollView::limits() const {
  Bounds kids = content_->childBox();
  bool empty = content_->numChildren() == 0;
  double right = options_.scrollWidth > 0 ? options_.scrollWidth : (empty ? 0 : kids.xMax);
  double bottom = options_.scrollHeight > 0 ? options_.scrollHeight : (empty ? 0 : kids.yMax);
  Bounds r{std::min(0.0, options_.width - right), std::min(0.0, options_.height - bottom), 0, 0};
  const ScrollLimits& e = options_.scrollEnd;
  auto narrow = [](double& lo, double& hi, const std::optional<double>& eLo,
                   const std::optional<double>& eHi) {
    if (eLo) lo = std::clamp(*eLo, lo, hi);
    if (eHi) hi = std::clamp(*eHi, lo, hi);
  };
  narrow(r.xMin, r.xMax, e.minX, e.maxX);
  narrow(r.yMin, r.yMax, e.minY, e.maxY);
  if (options_.horizontalScrollDisabled) r.xMin = r.xMax = 0;
  if (options_.verticalScrollDisabled) r.yMin = r.yMax = 0;
  return r;
}

Point ScrollView::clamp(Point p) const {
  Bounds l = limits();
  return {std::clamp(p.x, l.xMin, l.xMax), std::clamp(p.y, l.yMin, l.yMax)};
}

void ScrollView::setPosition(Point p) {
  p = clamp(p);
  content_->x = p.x, content_->y = p.y;
  updateScrollBars();
}

void ScrollView::scrollToPosition(double tx, double ty, double timeMs) {
  stopGlide();
  rt_.tweens.cancel(move_);
  Point to = clamp({tx, ty});
  if (timeMs <= 0) {
    setPosition(to);
    return;
  }
  Point from = getContentPosition();
  Handle<ScrollView> self(std::static_pointer_cast<ScrollView>(shared_from_this()));
  move_ = rt_.tweens.value(weak_from_this(), 0, 1,
                           [self, from, to](double t) {
                             if (auto v = self.lock())
                               v->setPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
                           },
                           {.timeMs = timeMs, .easing = Easing::OutQuad});
}

void ScrollView::scrollBy(double dx, double dy) {
  stopGlide();
  rt_.tweens.cancel(move_);
  Point at = getContentPosition();
  setPosition({at.x + (options_.horizontalScrollDisabled ? 0 : dx),
               at.y + (options_.verticalScrollDisabled ? 0 : dy)});
}

bool ScrollView::wheelAt(Display& display, Point p, double notchesX, double notchesY) {
  auto hit = display.hitTest(display.stage(), p);
  for (DisplayObject* o = hit.get(); o; o = o->parent()) {
    if (auto* view = dynamic_cast<ScrollView*>(o)) {
      // Content moves opposite to the way the view looks: a turn up shows what lies above.
      view->scrollBy(-notchesX * kWheelStep, notchesY * kWheelStep);
      return true;
    }
  }
  return false;
}

void ScrollView::onTouch(const TouchEvent& e) {
  Point local = contentToLocal({e.contentX, e.contentY});
  double now = rt_.clock.millis();

  if (e.phase == Phase::Press) {
    stopGlide();
    rt_.tweens.cancel(move_);
    drag_ = Drag{.active = true, .id = e.id, .start = local, .startContent = getContentPosition()};
    drag_.samples.push_back({now, local});
    // The content's listener sees the press first; whatever focus it takes, later phases come
    // here so that the view can still take the touch over.
    if (auto target = rt_.display.hitTest(*content_, {e.contentX, e.contentY})) {
      guarded(rt_.log, "touch", [&] { target->deliverTouch(e); });
      if (rt_.touch.hasFocus(e.id)) drag_.focused = Handle<DisplayObject>(target);
    }
    rt_.touch.setFocus(touchArea_->handle(), e.id);
    return;
  }
  if (!drag_.active || e.id != drag_.id) return;

  Point d{local.x - drag_.start.x, local.y - drag_.start.y};
  if (!drag_.claimed && e.phase == Phase::Move) {
    double along = std::max(options_.horizontalScrollDisabled ? 0 : std::abs(d.x),
                            options_.verticalScrollDisabled ? 0 : std::abs(d.y));
    if (along > kClaimDistance) {
      drag_.claimed = true;
      TouchEvent cancel = e;
      cancel.phase = Phase::Cancel;
      passOn(cancel, local);
      drag_.focused = {};
    }
  }
  if (!drag_.claimed) {
    passOn(e, local);
    if (e.phase == Phase::Release || e.phase == Phase::Cancel) drag_ = {};
    return;
  }

  // The point of the content that was under the finger at the press stays under it.
  setPosition({drag_.startContent.x + d.x, drag_.startContent.y + d.y});
  drag_.samples.push_back({now, local});
  while (drag_.samples.size() > 2 && drag_.samples.front().ms < now - kFlickWindowMs)
    drag_.samples.pop_front();
  if (e.phase == Phase::Move) return;

  Point v{0, 0};
  const Sample& first = drag_.samples.front();
  double dt = now - first.ms;
  if (e.phase == Phase::Release && dt > 0 && first.ms >= now - kFlickWindowMs && options_.momentum)
    v = {(local.x - first.p.x) / dt, (local.y - first.p.y) / dt};
  drag_ = {};
  startGlide(v);
}

void ScrollView::passOn(const TouchEvent& e, Point local) {
  std::shared_ptr<DisplayObject> target = drag_.focused.lock();
  if (!target) {
    // Without focus a touch goes to what lies under the finger, and only inside the window.
    if (local.x < 0 || local.y < 0 || local.x > options_.width || local.y > options_.height) return;
    target = rt_.display.hitTest(*content_, {e.contentX, e.contentY});
  }
  if (target) guarded(rt_.log, "touch", [&] { target->deliverTouch(e); });
  // The content's listener may have released the focus; the view keeps it for the whole touch.
  if (e.phase == Phase::Move && !touchArea_->isRemoved()) rt_.touch.setFocus(touchArea_->handle(), e.id);
}

void ScrollView::startGlide(Point v) {
  stopGlide();
  velocity_ = v;
  if (std::hypot(v.x, v.y) < kStopSpeed) return;
  glideMs_ = rt_.clock.millis();
  Handle<ScrollView> self(std::static_pointer_cast<ScrollView>(shared_from_this()));
  auto id = std::make_shared<FrameHandle>();
  Runtime* rt = &rt_;
  // The listener ends itself once the view is gone, so the view never has to reach the runtime
  // while it is being destroyed.
  *id = rt_.frames.add([self, id, rt] {
    auto v = self.lock();
    if (!v) {
      rt->frames.remove(*id);
    } else if (!v->stepGlide()) {
      v->stopGlide();
    }
  });
  glide_ = *id;
}

bool ScrollView::stepGlide() {
  double now = rt_.clock.millis();
  double dt = now - glideMs_;
  glideMs_ = now;
  Point want{content_->x + velocity_.x * dt, content_->y + velocity_.y * dt};
  setPosition(want);
  // An end stops the glide along its axis: no bounce, never past the content.
  if (content_->x != want.x) velocity_.x = 0;
  if (content_->y != want.y) velocity_.y = 0;
  double keep = std::pow(options_.friction, dt / Runtime::kFrameMs);
  velocity_.x *= keep, velocity_.y *= keep;
  return std::hypot(velocity_.x, velocity_.y) >= kStopSpeed;
}

void ScrollView::stopGlide() {
  if (glide_) rt_.frames.remove(glide_);
  glide_ = {};
  velocity_ = {0, 0};
}

void ScrollView::updateScrollBars() {
  if (options_.hideScrollBar) return;
  Bounds l = limits();
  double w = options_.width, h = options_.height;
  auto place = [](Rect& bar, double range, double pos, double window, bool horizontal, double across) {
    bar.isVisible = range > 0;
    if (range <= 0) return;
    double length = std::max(12.0, window * window / (window + range));
    double along = (window - length) * (-pos / range) + length / 2;
    if (horizontal) {
      bar.setSize(length, kBarThickness);
      bar.x = along, bar.y = across;
    } else {
      bar.setSize(kBarThickness, length);
      bar.x = across, bar.y = along;
    }
  };
  place(*hBar_, l.xMax - l.xMin, content_->x - l.xMax, w, true, h - kBarThickness);
  place(*vBar_, l.yMax - l.yMin, content_->y - l.yMax, h, false, w - kBarThickness);
}

}  // namespace eng

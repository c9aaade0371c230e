#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/display/Color.h"
#include "engine/display/Matrix.h"

namespace eng {

class Display;
class Group;
struct DrawContext;

enum class Phase { Press, Move, Release, Cancel };

/// What made a touch: a finger on a touch screen (several may be down at once, each its own
/// touch) or the mouse, one pointer that can press only one thing at a time.
enum class TouchSource { Finger, Mouse };

/// One touch event. x, y are in the Stage's own coordinates (the canvas as scenes lay it out,
/// mirror flip undone), so dragged objects follow the finger in mirror mode too; contentX/Y are
/// the canvas coordinates of the physical screen.
struct TouchEvent {
  Phase phase = Phase::Press;
  int id = 0;
  double x = 0, y = 0;
  double xStart = 0, yStart = 0;
  double contentX = 0, contentY = 0;
  TouchSource source = TouchSource::Finger;
};

using TouchListener = std::function<void(const TouchEvent&)>;

/// Base of everything in the display tree. Objects are owned by the group they are inserted in;
/// everyone else refers to them through Handle<T>. Removing an object (removeSelf, or removing a
/// group that holds it) marks it and its subtree removed: handles to them turn null and tweens on
/// them end without their completion actions.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  enum class Kind { Group, Image, Text, Rect, Circle, Line };

  DisplayObject(Display& display, Kind kind) : display_(&display), kind_(kind) {}
  virtual ~DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  Kind kind() const { return kind_; }
  Display& display() const { return *display_; }

  std::string name;  ///< for dumps and scripts
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  double rotation = 0;  ///< degrees, clockwise on screen
  double alpha = 1;
  double anchorX = 0.5, anchorY = 0.5;
  bool isVisible = true;
  bool isHitTestable = false;  ///< takes touches even when fully transparent

  /// Size of the object's own box, unscaled.
  virtual double width() const { return w_; }
  virtual double height() const { return h_; }
  virtual void setWidth(double w) { w_ = w; }
  virtual void setHeight(double h) { h_ = h; }
  void setSize(double w, double h) { setWidth(w), setHeight(h); }

  /// Fill (shapes, texts) or tint (images).
  void setFillColor(double r, double g, double b, double a = 1) { fill_ = Fill{{r, g, b, a}, {r, g, b, a}}; }
  void setFillColor(const Color& c) { fill_ = Fill{c, c}; }
  void setFillGradient(Color top, Color bottom, bool horizontal = false) {
    fill_ = Fill{top, bottom, true, horizontal};
  }
  const Fill& fill() const { return fill_; }
  void setStroke(Color c, double width) { strokeColor_ = c, strokeWidth_ = width; }

  void setTouchListener(TouchListener l) { touch_ = std::move(l); }
  bool hasTouchListener() const { return static_cast<bool>(touch_); }
  /// Delivers a touch to this object's listener (the dispatcher calls it inside the guard). The
  /// listener may replace or remove itself: the call runs on a copy.
  void deliverTouch(const TouchEvent& e) {
    if (!touch_) return;
    TouchListener running = touch_;
    running(e);
  }

  Group* parent() const { return parent_; }
  bool isRemoved() const { return removed_; }
  /// Takes the object out of its group and marks it (and everything below it) removed.
  void removeSelf();
  void toFront();
  void toBack();

  /// Transform from this object's own space to its parent's.
  virtual Matrix localMatrix() const;
  /// Transform from this object's own space to canvas (content) coordinates.
  Matrix worldMatrix() const;
  /// This object's box in its own space.
  virtual Bounds ownBox() const;
  /// The screen-aligned box around the object, in canvas coordinates.
  virtual Bounds contentBounds() const;
  /// Alpha times every ancestor's alpha; 0 when hidden by isVisible.
  double effectiveAlpha() const;
  /// True when every ancestor up to the root is visible (isVisible).
  bool isShown() const;
  Point contentToLocal(Point p) const;

  /// True when canvas point p lies on this object itself (not its children).
  virtual bool containsContentPoint(Point p) const;
  /// Draws the object; `m` maps own space to pixels.
  virtual void draw(DrawContext& ctx, const Matrix& m, double alpha) = 0;

  template <class T = DisplayObject>
  Handle<T> handle() {
    return Handle<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

 protected:
  friend class Group;
  virtual void markRemoved() { removed_ = true; }
  /// Undoes markRemoved when a removed object is inserted again (a group: with its subtree).
  virtual void markInserted() { removed_ = false; }

  Display* display_;
  Kind kind_;
  double w_ = 0, h_ = 0;
  Fill fill_;
  Color strokeColor_{0, 0, 0, 0};
  double strokeWidth_ = 0;
  TouchListener touch_;
  Group* parent_ = nullptr;
  bool removed_ = false;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace eng

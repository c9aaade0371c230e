#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/FrameListeners.h"
#include "engine/anim/Tweens.h"
#include "engine/display/Color.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

namespace eng {

class Runtime;

/// Limits of the content position (the offset of the content group from the window's top-left;
/// scrolling towards the content's right end makes x negative). Unset limits follow the content.
struct ScrollLimits {
  std::optional<double> minX, maxX, minY, maxY;
};

struct ScrollViewOptions {
  double x = 0, y = 0;           ///< where the window's anchor point stands (its centre by default)
  double width = 0, height = 0;  ///< the window; 0: the canvas's width / height
  bool horizontalScrollDisabled = false;
  bool verticalScrollDisabled = false;
  bool hideBackground = false;
  Color backgroundColor = Color::grey(1);
  bool hideScrollBar = false;
  /// Size of the scrollable content, measured from the window's top-left; 0 = the right (bottom)
  /// edge of the content's children.
  double scrollWidth = 0, scrollHeight = 0;
  bool momentum = true;     ///< keep gliding after a flick
  double friction = 0.972;  ///< share of the glide speed kept each frame
  /// Narrows the content's own limits (it never widens them), so that a caller can end the scroll
  /// where it wants without ever scrolling past the content.
  ScrollLimits scrollEnd;
  std::string name = "scrollView";
};

/// A window onto a larger content group that the finger drags along the enabled axes, with
/// momentum after release, always clamped to the content: at rest the content's top-left sits at
/// the window's top-left, and it scrolls at most until its right (bottom) end reaches the window's
/// right (bottom) edge. The window clips drawing and touches.
///
/// Touches: the view sees every touch that lands in its window first and passes it on to the
/// content's own listeners (by the usual touch rules, focus included). Once the finger has moved
/// more than kClaimDistance along a scroll axis the view takes the touch over: the content's
/// listener gets a cancel and the content follows the finger. So push buttons inside work, and a
/// drag that starts on one scrolls the view.
///
/// Every distance is measured in the view's own axes, so a rotated or scaled view scrolls along
/// its own length.
class ScrollView : public Group {
 public:
  static constexpr double kClaimDistance = 6;

  /// The runtime must outlive the view.
  static std::shared_ptr<ScrollView> create(Runtime& rt, ScrollViewOptions options);
  ScrollView(Runtime& rt, ScrollViewOptions options);

  /// Inserts into the content group (not into the view itself).
  template <class T>
  Handle<T> insert(const std::shared_ptr<T>& child) {
    return content_->insert(child);
  }
  Group& content() const { return *content_; }

  /// The content group's offset; (0, 0) at rest.
  Point getContentPosition() const { return {content_->x, content_->y}; }
  /// Moves the content to (x, y), clamped to the limits, over `timeMs` (0 = at once). Stops any
  /// glide; a press stops the move.
  void scrollToPosition(double x, double y, double timeMs = 0);
  /// Moves the content by (dx, dy) at once, clamped to the limits; stops any glide or move.
  void scrollBy(double dx, double dy);
  /// A mouse wheel turned over canvas point p by (notchesX, notchesY), positive away from the
  /// user (up) and to the right: scrolls the top-most scroll view under p, if any, kWheelStep
  /// units a notch along its enabled axes, so that turning up brings the top of the content
  /// into view. True when a view took it.
  static bool wheelAt(Display& display, Point p, double notchesX, double notchesY);
  static constexpr double kWheelStep = 40;
  void setScrollWidth(double w) { options_.scrollWidth = w; }
  void setScrollHeight(double h) { options_.scrollHeight = h; }
  void setScrollEnd(ScrollLimits limits) { options_.scrollEnd = limits; }
  /// The range of the content position after every limit is applied.
  Bounds limits() const;
  bool isDragging() const { return drag_.claimed; }
  bool isGliding() const { return static_cast<bool>(glide_); }

  /// The window's size.
  double width() const override { return options_.width; }
  double height() const override { return options_.height; }
  void setWidth(double) override {}
  void setHeight(double) override {}
  /// Own space has its origin at the window's top-left; the anchor places the window.
  Matrix localMatrix() const override;
  Bounds ownBox() const override { return {0, 0, options_.width, options_.height}; }
  Bounds contentBounds() const override;

 private:
  struct Sample {
    double ms;
    Point p;
  };
  struct Drag {
    bool active = false;
    bool claimed = false;
    int id = 0;
    Point start;                    // finger, in the view's own space
    Point startContent;             // content position at the press
    Handle<DisplayObject> focused;  // the content listener that took focus at the press
    std::deque<Sample> samples;
  };

  void onTouch(const TouchEvent& e);
  void passOn(const TouchEvent& e, Point local);
  void setPosition(Point p);
  Point clamp(Point p) const;
  void startGlide(Point velocity);
  bool stepGlide();
  void stopGlide();
  void updateScrollBars();

  Runtime& rt_;
  ScrollViewOptions options_;
  std::shared_ptr<Rect> background_, hBar_, vBar_, touchArea_;
  std::shared_ptr<Group> content_;
  Drag drag_;
  Point velocity_;  // units per ms while gliding
  double glideMs_ = 0;
  FrameHandle glide_;
  TweenHandle move_;
};

}  // namespace eng

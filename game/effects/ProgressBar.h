#pragma once
#include <memory>
#include <optional>

#include "engine/display/Color.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

namespace nog {

class Game;

/// A bar fill: two colours, "up" from colour1 at the bottom to colour2 at the top, "down" from
/// colour1 at the top to colour2 at the bottom. Equal colours make a flat fill.
struct BarGradient {
  enum class Direction { Up, Down };
  eng::Color colour1, colour2;
  Direction direction = Direction::Up;
  static BarGradient flat(eng::Color c) { return {c, c, Direction::Up}; }
};

struct ProgressBarParams {
  double barW = 100;
  double barH = 40;
  double barCurrentProgress = 50;          ///< percent of barW
  std::optional<double> barTotalProgress;  ///< accepted and ignored: progress is a percentage
  BarGradient bottomColour{eng::Color::grey(165.0 / 255), eng::Color::grey(200.0 / 255)};
  BarGradient topColour = BarGradient::flat(eng::Color::of255(238, 64, 54));
};

/// A horizontal bar whose front rectangle fills `getProgress()` percent of its width from the
/// left end. The group is anchored on its children, so x and y name the bar's centre. It lives
/// in the group the caller inserts it into.
class ProgressBar : public eng::Group {
 public:
  static std::shared_ptr<ProgressBar> create(Game& game, ProgressBarParams params = {});
  ProgressBar(Game& game, ProgressBarParams params);

  double getProgress() const { return progress_; }
  /// Front width = barW * p / 100, left end fixed; hidden at 0. No clamping.
  void setProgress(double p);
  /// Flat fill of the front rectangle, each channel 0..1.
  void setNewBarColour(double r, double g, double b);
  void setNewBarColourGradient(const BarGradient& gradient);

  eng::Rect& back() const { return *back_; }
  eng::Rect& front() const { return *front_; }

 private:
  double barW_, barH_, progress_;
  std::shared_ptr<eng::Rect> back_, front_;
};

/// Applies a bar fill to a rectangle.
void applyBarFill(eng::DisplayObject& rect, const BarGradient& fill);

}  // namespace nog

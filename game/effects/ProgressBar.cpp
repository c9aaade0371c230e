/*
 * Draws a bar as two stacked rectangles, where progress changes only the width and visibility of
 * the front one. Construction and later recolouring share applyBarFill, which chooses between a
 * flat fill and a gradient.
 */
#include "game/effects/ProgressBar.h"

#include "game/Game.h"

namespace nog {

void applyBarFill(eng::DisplayObject& rect, const BarGradient& fill) {
  if (fill.colour1 == fill.colour2) {
    const eng::Color& c = fill.colour1;
    rect.setFillColor(c.r, c.g, c.b, c.a);
  } else if (fill.direction == BarGradient::Direction::Up) {
    // The colour given first ends up at the top, so an upward fill passes its pair swapped.
    rect.setFillGradient(fill.colour2, fill.colour1);
  } else {
    rect.setFillGradient(fill.colour1, fill.colour2);
  }
}

std::shared_ptr<ProgressBar> ProgressBar::create(Game& game, ProgressBarParams params) {
  return std::make_shared<ProgressBar>(game, std::move(params));
}

ProgressBar::ProgressBar(Game& game, ProgressBarParams p)
    : eng::Group(game.display()), barW_(p.barW), barH_(p.barH), progress_(p.barCurrentProgress) {
  name = "progress bar";
  back_ = game.display().newRect(0, 0, barW_, barH_);
  back_->name = "progress bar back";
  // Anchored at the left end, so a change of width moves only the right end.
  back_->anchorX = 0, back_->anchorY = 0.5;
  applyBarFill(*back_, p.bottomColour);
  back_->setStroke({0, 0, 0, 0}, 0);

  front_ = game.display().newRect(0, 0, barW_ * progress_ / 100, barH_);
  front_->name = "progress bar front";
  front_->anchorX = 0, front_->anchorY = 0.5;
  applyBarFill(*front_, p.topColour);
  if (progress_ == 0) front_->alpha = 0;

  insert(back_);
  insert(front_);
  anchorChildren = true;
}

void ProgressBar::setProgress(double p) {
  progress_ = p;
  // For a bar 200 wide, 40 gives 80; 150 gives 300, which runs past the back.
  front_->setWidth(barW_ * p / 100);
  front_->x = back_->x;
  front_->alpha = p == 0 ? 0 : 1;
}

void ProgressBar::setNewBarColour(double r, double g, double b) {
  front_->setFillColor(r, g, b);
}

void ProgressBar::setNewBarColourGradient(const BarGradient& gradient) {
  applyBarFill(*front_, gradient);
}

}  // namespace nog

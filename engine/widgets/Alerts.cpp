/*
 * Builds a modal panel in the display's system layer and turns a touch or a label into a single
 * 1-based choice. Opening records one hit box per button; touches are matched against those boxes,
 * and both they and label lookups end in the same closing routine. That routine removes the panel
 * and runs the close hook before the caller's choice.
 */
#include "engine/widgets/Alerts.h"

#include "engine/core/EventLog.h"
#include "engine/core/Guard.h"
#include "engine/display/Display.h"

namespace eng {

void Alerts::show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                  Choice choice) {
  // An alert still open is closed with index 0, so its close hook runs but its choice never does.
  if (open_) chooseIndex(0);
  if (buttons.size() > 3) buttons.resize(3);
  if (buttons.empty()) buttons.push_back("OK");
  std::string ev = title + "|" + message;
  for (auto& b : buttons) ev += "|" + b;
  log_.event("alert", ev);

  open_ = true;
  const std::string& font = font_.empty() ? display_.defaultFont() : font_;
  title_ = title;
  buttons_ = buttons;
  choice_ = std::move(choice);
  pressed_.clear();

  const ScreenFit& f = display_.fit();
  double cx = f.canvasW / 2, cy = f.canvasH / 2;
  panel_ = display_.newGroup();
  panel_->name = "alert";
  auto dim = display_.newRect(cx, cy, f.maxVisibleX - f.minVisibleX + 4, f.maxVisibleY - f.minVisibleY + 4);
  dim->setFillColor(0, 0, 0, 0.4);
  panel_->insert(dim);

  double w = 280;
  auto titleText = display_.newText(title, font, 17, w - 30);
  auto msgText = display_.newText(message, font, 13, w - 30);
  // The last 40 units are the button row, whose centre is 20 above the panel's bottom edge; the
  // hit boxes below rely on both numbers.
  double h = 24 + titleText->height() + 8 + msgText->height() + 20 + 40;
  auto box = display_.newRect(cx, cy, w, h);
  box->setFillColor(0.96, 0.95, 0.97, 0.97);
  box->setStroke({0.35, 0.3, 0.4, 1}, 1);
  panel_->insert(box);
  double top = cy - h / 2;
  titleText->anchorY = 0;
  titleText->x = cx, titleText->y = top + 16;
  titleText->setFillColor(0.1, 0.1, 0.12);
  panel_->insert(titleText);
  msgText->anchorY = 0;
  msgText->x = cx, msgText->y = titleText->y + titleText->height() + 8;
  msgText->setFillColor(0.2, 0.2, 0.24);
  panel_->insert(msgText);

  buttonBoxes_.clear();
  // Buttons share the width equally: two get 140 each, centred 70 left and right of cx.
  double bw = w / buttons.size(), by = top + h - 20;
  for (size_t i = 0; i < buttons.size(); ++i) {
    double bx = cx - w / 2 + bw * (i + 0.5);
    auto sep = display_.newRect(bx, by - 20, bw, 1);
    sep->setFillColor(0.7, 0.68, 0.74);
    panel_->insert(sep);
    auto label = display_.newText(buttons[i], font, 15);
    label->x = bx, label->y = by;
    label->setFillColor(0.2, 0.35, 0.85);
    label->name = "alert button";
    panel_->insert(label);
    buttonBoxes_.push_back({bx - bw / 2, by - 20, bx + bw / 2, by + 20});
  }
  display_.systemLayer().insert(panel_);
  if (onOpen_) onOpen_();
}

bool Alerts::choose(const std::string& label) {
  if (!open_) return false;
  // With duplicate labels the first one wins.
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i] == label) {
      chooseIndex(static_cast<int>(i) + 1);
      return true;
    }
  return false;
}

void Alerts::chooseIndex(int index) {
  if (!open_) return;
  open_ = false;
  if (panel_) panel_->removeSelf();
  panel_.reset();
  if (onClose_) onClose_();
  // Moved out before the call, because the choice may open another alert, which stores its own
  // choice here.
  auto cb = std::move(choice_);
  choice_ = nullptr;
  if (cb && index > 0) guarded(log_, "alert choice", [&] { cb(index); });
}

bool Alerts::onTouch(Phase phase, Point p, int id) {
  if (!open_) return false;
  auto hit = [&]() -> int {
    for (size_t i = 0; i < buttonBoxes_.size(); ++i) {
      const Bounds& b = buttonBoxes_[i];
      // Edges are inclusive, so a point on the border of two buttons goes to the left one.
      if (p.x >= b.xMin && p.x <= b.xMax && p.y >= b.yMin && p.y <= b.yMax) return static_cast<int>(i) + 1;
    }
    return 0;
  };
  if (phase == Phase::Press) pressed_[id] = hit();
  if (phase == Phase::Release || phase == Phase::Cancel) {
    auto it = pressed_.find(id);
    const int pressed = it == pressed_.end() ? 0 : it->second;
    if (it != pressed_.end()) pressed_.erase(it);
    if (phase == Phase::Release) {
      int h = hit();
      // Press and lift both outside the buttons give 0 and 0; testing h first keeps the alert open
      // then.
      if (h && h == pressed) chooseIndex(h);
    }
  }
  return true;
}

}  // namespace eng

#include "engine/sdl/DesktopWebView.h"

#include "engine/runtime/Runtime.h"
#include "engine/services/System.h"

namespace eng {

DesktopWebView::DesktopWebView(Runtime& rt, System& system) : rt_(rt), system_(system) {}

DesktopWebView::~DesktopWebView() {
  hide();
}

void DesktopWebView::show(const std::string& url, double x, double y, double w, double h, Request request) {
  hide();
  page_ = url;
  request_ = std::move(request);
  x_ = x, y_ = y, w_ = w, h_ = h;
  build();
  frame_ = rt_.frames.add([this] { keepOnTop(); });
  rt_.log.event("webview", "show " + url);
}

void DesktopWebView::hide() {
  bool was = isShown();
  if (auto p = panel_.lock()) p->removeSelf();
  panel_ = {};
  if (frame_) rt_.frames.remove(frame_);
  frame_ = {};
  request_ = nullptr;
  page_.clear();
  if (was) rt_.log.event("webview", "hide");
}

bool DesktopWebView::navigate(const std::string& url) {
  if (!isShown() || !request_) return false;
  Request request = request_;  // the handler may hide the view
  bool load = request(url);
  if (load && isShown() && url != page_) {
    // A new page: the panel names it from now on.
    page_ = url;
    if (auto p = panel_.lock()) p->removeSelf();
    build();
  }
  return load;
}

void DesktopWebView::build() {
  Display& d = rt_.display;
  const std::string& font = font_.empty() ? d.defaultFont() : font_;
  auto panel = d.newGroup();
  panel->name = "webview";

  // A page-like sheet: light paper, thin dark frame.
  auto sheet = d.newRect(0, 0, w_, h_);
  sheet->name = "webview page";
  sheet->setFillColor(0.96, 0.94, 0.98);
  sheet->setStroke({0.3, 0.3, 0.3, 1}, 1);
  // The area takes every touch, as a native view over the game would, and does nothing with it:
  // only the button opens the page.
  sheet->setTouchListener([](const TouchEvent&) {});
  panel->insert(sheet);

  auto heading = d.newText("This page opens in your web browser", font, 20, w_ - 40);
  heading->setFillColor(0.2, 0.2, 0.2);
  heading->y = -40;
  panel->insert(heading);

  auto address = d.newText(page_, font, 12, w_ - 40);
  address->setFillColor(0.35, 0.3, 0.5);
  address->y = -8;
  address->name = "webview address";
  panel->insert(address);

  auto button = d.newGroup();
  button->name = "webview open";
  button->y = 40;
  auto face = d.newRect(0, 0, 220, 44);
  face->setFillColor(0.95, 0.55, 0.15);
  face->setStroke({0.3, 0.15, 0.3, 1}, 2);
  button->insert(face);
  auto label = d.newText("Open in browser", font, 20);
  label->setFillColor(1, 1, 1);
  button->insert(label);
  button->setTouchListener([this](const TouchEvent& e) {
    if (e.phase == Phase::Press && !page_.empty()) system_.openUrl(page_);
  });
  panel->insert(button);

  rt_.display.stage().insert(panel);
  panel_ = panel;
  keepOnTop();
}

void DesktopWebView::keepOnTop() {
  auto p = panel_.lock();
  if (!p) return;
  Group& stage = rt_.display.stage();
  if (stage.child(stage.numChildren() - 1) != p) stage.moveToFront(p.get());
  // Undo the Stage's own transform so the panel sits on the canvas area it was given, upright.
  double sx = stage.xScale == 0 ? 1 : stage.xScale, sy = stage.yScale == 0 ? 1 : stage.yScale;
  p->xScale = 1 / sx, p->yScale = 1 / sy;
  p->x = (x_ - stage.x) / sx, p->y = (y_ - stage.y) / sy;
}

}  // namespace eng

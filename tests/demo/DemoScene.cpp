/*
 * Builds two small scenes whose controls write to the event log, and keeps the state a driver
 * reads through lives(), time() and outstanding(). install() registers one builder per scene name,
 * and the Go and Back buttons move between them by name. The builders set the run state: the first
 * scene empties lives_, the second sets it to 3 and notes the start time. The motion listener
 * belongs to this object rather than to a scene's group, so stopMotion() has to take it off.
 */
#include "DemoScene.h"

#include <cmath>
#include <cstdio>

#include "engine/widgets/PushButton.h"
#include "engine/widgets/TextField.h"

namespace eng::demo {

namespace {

/// A plain touch target: a rectangle that acts on press, with a label that lets touches through.
GroupPtr makeTarget(Runtime& rt, const std::string& label, double x, double y, std::function<void()> action) {
  auto g = rt.display.newGroup();
  g->name = "target:" + label;
  auto box = rt.display.newRect(x, y, 90, 34);
  box->setFillColor(0.35, 0.15, 0.45);
  // Only the press phase counts, so the action runs once per touch, before the finger lifts.
  box->setTouchListener([action = std::move(action)](const TouchEvent& e) {
    if (e.phase == Phase::Press) action();
  });
  g->insert(box);
  auto text = rt.display.newText(label, "Action Man", 16);
  text->x = x, text->y = y;
  g->insert(text);
  return g;
}

std::shared_ptr<PushButton> makeButton(Runtime& rt, const std::string& label, double x, double y,
                                       std::function<void()> action) {
  auto b = PushButton::create(rt, {.defaultFile = "SingleButton.png",
                                   .overFile = "SingleButtonDown.png",
                                   .width = 110,
                                   .height = 40,
                                   .label = label,
                                   .fontSize = 18,
                                   .onRelease = std::move(action)});
  b->x = x, b->y = y;
  return b;
}

}  // namespace

DemoScene::DemoScene(Runtime& rt) : rt_(rt) {}

DemoScene::~DemoScene() {
  // The motion listener reaches back into this object, so it must go first.
  stopMotion();
}

void DemoScene::install() {
  rt_.display.stage().insert(rt_.scenes.view());
  // The builders capture `this`: the object has to outlive any scene change.
  rt_.scenes.add("first", [this] { return buildFirst(); });
  rt_.scenes.add("second", [this] { return buildSecond(); });
}

std::optional<int> DemoScene::lives() const {
  return lives_;
}

// Whole seconds since the second scene was built, rounded down: a start at 1500 ms read at 4400 ms
// gives 2. Empty whenever lives_ is.
std::optional<int> DemoScene::time() const {
  if (!lives_) return std::nullopt;
  return static_cast<int>(std::floor((rt_.clock.millis() - runStartMs_) / 1000));
}

void DemoScene::stopMotion() {
  // The test and the reset below let this run again with no listener set.
  if (motion_) rt_.motion.removeListener(motion_);
  motion_ = {};
}

GroupPtr DemoScene::buildFirst() {
  lives_.reset();
  Display& d = rt_.display;
  auto g = d.newGroup();

  auto bg = d.newImage("Background.png", 480, 320);
  bg->x = 240, bg->y = 160;
  g->insert(bg);

  auto title = d.newText("Driver demo", "Action Man", 24);
  title->x = 240, title->y = 24;
  title->setFillColor(0.25, 0.1, 0.35);
  g->insert(title);

  auto status = d.newText("Waiting", "Action Man", 16);
  status->name = "status";
  status->x = 240, status->y = 290;
  status->setFillColor(0.25, 0.1, 0.35);
  g->insert(status);
  Handle<Text> statusH = status;
  // Writes through the handle without checking it, so the status text must still be live when this
  // is called.
  auto say = [this, statusH](const std::string& s) {
    statusH->setText(s);
    rt_.log.event("demo", s);
  };

  auto secret = d.newText("Secret", "Action Man", 16);
  secret->x = 240, secret->y = 60, secret->alpha = 0;
  g->insert(secret);
  auto far = d.newText("Far away", "Action Man", 16);
  far->x = 700, far->y = 160;
  g->insert(far);

  auto bag = d.newImage("Bag.png", 60, 60);
  bag->x = 80, bag->y = 200;
  // The image owns its listener; a strong pointer captured there would make the bag keep itself
  // alive.
  Handle<Image> bagH = bag;
  bag->setTouchListener([this, bagH](const TouchEvent& e) {
    auto b = bagH.lock();
    if (!b) return;
    if (e.phase == Phase::Press) rt_.touch.setFocus(bagH, e.id);
    // Runs for the press too, so the bag jumps to the finger at once, and for the release before
    // the drop position is logged.
    b->x = e.x, b->y = e.y;
    if (e.phase == Phase::Release || e.phase == Phase::Cancel) {
      rt_.touch.releaseFocus(e.id);
      char buf[64];
      std::snprintf(buf, sizeof buf, "dropped %.0f %.0f", b->x, b->y);
      rt_.log.event("demo", buf);
    }
  });
  g->insert(bag);

  g->insert(makeTarget(rt_, "Ask", 100, 90, [this, say] {
    rt_.log.event("demo", "ask");
    // The index is one-based: 1 is Yes, and other values are reported as No.
    rt_.alerts.show("Question", "Ready?", {"Yes", "No"},
                    [say](int i) { say(std::string("Chose ") + (i == 1 ? "Yes" : "No")); });
  }));

  g->insert(makeTarget(rt_, "Fetch", 100, 140, [this, statusH] {
    // Counted up here and down in the timer, so two presses 100 ms apart read as 2 until the first
    // answer.
    outstanding_++;
    rt_.log.event("demo", "fetch");
    rt_.timers.after(300, [this, statusH] {
      outstanding_--;
      rt_.log.event("demo", "fetched");
      // The scene may have changed within the 300 ms; the count above drops either way.
      if (auto s = statusH.lock()) s->setText("Fetched");
    });
  }));

  auto field = TextField::create(rt_, {.x = 360,
                                       .y = 90,
                                       .width = 180,
                                       .height = 30,
                                       .placeholder = "Your name",
                                       .onSubmitted = [say](const std::string& t) { say("Hello, " + t); }});
  field->name = "name field";
  g->insert(field);

  g->insert(makeButton(rt_, "Go", 360, 220, [this] {
    rt_.log.event("demo", "go");
    // A shake arriving after the status text is removed would throw DeadHandle.
    stopMotion();
    rt_.scenes.gotoScene("second", SceneEffect::SlideFromRight);
  }));

  stopMotion();
  motion_ = rt_.motion.addListener([say, statusH](const MotionEvent& m) {
    if (m.isShake) {
      say("Shaken");
    } else if (std::abs(m.xGravity) > 0.3) {
      std::string s = m.xGravity < 0 ? "Tilted left" : "Tilted right";
      // Comparing with the shown text keeps a held tilt from logging the same words on each motion
      // event.
      if (auto t = statusH.lock(); t && t->text() != s) say(s);
    }
  });
  return g;
}

GroupPtr DemoScene::buildSecond() {
  lives_ = 3;
  runStartMs_ = rt_.clock.millis();
  Display& d = rt_.display;
  auto g = d.newGroup();
  auto bg = d.newRect(240, 160, 480, 320);
  bg->setFillColor(0.1, 0.2, 0.3);
  g->insert(bg);
  auto title = d.newText("Second scene", "Action Man", 24);
  title->x = 240, title->y = 40;
  g->insert(title);
  g->insert(makeTarget(rt_, "Lose", 240, 160, [this] {
    // Stops at zero: a fourth press still logs "lives 0".
    if (lives_ && *lives_ > 0) lives_ = *lives_ - 1;
    rt_.log.event("demo", "lives " + std::to_string(lives_.value_or(0)));
  }));
  g->insert(makeButton(rt_, "Back", 240, 260, [this] {
    rt_.log.event("demo", "back");
    rt_.scenes.gotoScene("first", SceneEffect::SlideFromLeft);
  }));
  return g;
}

}  // namespace eng::demo

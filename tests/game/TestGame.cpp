#include "TestGame.h"

#include "game/run/questionmanager.h"

namespace nog::test {

namespace {

template <class T, class Pred>
std::shared_ptr<T> topMost(eng::Group& root, eng::DisplayObject::Kind kind, Pred pred,
                           const eng::ScreenFit& fit) {
  const auto& kids = root.children();
  for (size_t i = kids.size(); i-- > 0;) {
    auto& c = kids[i];
    if (!c->isVisible || c->alpha <= 0) continue;
    if (c->kind() == eng::DisplayObject::Kind::Group) {
      if (auto r = topMost<T>(static_cast<eng::Group&>(*c), kind, pred, fit)) return r;
      continue;
    }
    if (c->kind() != kind) continue;
    auto t = std::static_pointer_cast<T>(c);
    if (!pred(*t)) continue;
    eng::Bounds b = t->contentBounds();
    double cx = b.centerX(), cy = b.centerY();
    if (cx < fit.minVisibleX || cx > fit.maxVisibleX || cy < fit.minVisibleY || cy > fit.maxVisibleY)
      continue;
    return t;
  }
  return nullptr;
}

}  // namespace

void TestGame::addStandInScene(const std::string& name) {
  if (rt.scenes.has(name)) return;
  rt.scenes.add(name, [this] {
    auto group = rt.display.newGroup();
    group->insert(g().HUD);
    g().doMirrorMode();
    return group;
  });
}

void TestGame::startRun(int n, bool mirror) {
  settleScene();  // the change to the sound choice begun at start-up
  g().startRunAt(n, mirror);
  settleScene();
}

std::shared_ptr<eng::Text> TestGame::findText(const std::string& s) {
  return topMost<eng::Text>(
      rt.display.stage(), eng::DisplayObject::Kind::Text, [&](const eng::Text& t) { return t.text() == s; },
      rt.display.fit());
}

std::shared_ptr<eng::Image> TestGame::findImage(const std::string& file) {
  return topMost<eng::Image>(
      rt.display.stage(), eng::DisplayObject::Kind::Image,
      [&](const eng::Image& t) { return t.file() == file; }, rt.display.fit());
}

bool TestGame::tapText(const std::string& s) {
  auto t = findText(s);
  EXPECT_TRUE(t) << "no visible text \"" << s << "\"";
  if (!t) return false;
  eng::Bounds b = t->contentBounds();
  tap(b.centerX(), b.centerY());
  return true;
}

}  // namespace nog::test

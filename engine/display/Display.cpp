#include "engine/display/Display.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/EventLog.h"
#include "engine/display/DrawContext.h"

namespace eng {

namespace {

/// True when p lies on a shown (isVisible) descendant of g, inside every clip on the way.
bool landsOnChild(const Group& g, Point p) {
  // Alpha and listeners play no part here, which sets this walk apart from hitIn. A group that is
  // not visible, or whose clip excludes p, rules out its whole subtree.
  for (const ObjectPtr& c : g.children()) {
    if (!c->isVisible) continue;
    if (c->kind() != DisplayObject::Kind::Group) {
      if (c->containsContentPoint(p)) return true;
      continue;
    }
    const auto& cg = static_cast<const Group&>(*c);
    if (cg.clip) {
      Point l = cg.contentToLocal(p);
      const Bounds& r = *cg.clip;
      if (l.x < r.xMin || l.x > r.xMax || l.y < r.yMin || l.y > r.yMax) continue;
    }
    if (landsOnChild(cg, p)) return true;
  }
  return false;
}

}  // namespace

ScreenFit ScreenFit::letterbox(double canvasW, double canvasH, int screenW, int screenH) {
  ScreenFit f;
  f.canvasW = canvasW, f.canvasH = canvasH;
  f.screenW = std::max(1, screenW), f.screenH = std::max(1, screenH);
  // The smaller ratio makes the whole canvas fit. A 960 x 640 canvas on 1920 x 1080 pixels gets
  // min(2, 1.6875) = 1.6875, so it is 1620 pixels wide with 150 left on either side, and the
  // visible range in x is about -88.9 to 1048.9 units.
  f.scale = std::min(f.screenW / canvasW, f.screenH / canvasH);
  f.offsetX = (f.screenW - canvasW * f.scale) / 2;
  f.offsetY = (f.screenH - canvasH * f.scale) / 2;
  f.minVisibleX = -f.offsetX / f.scale;
  f.minVisibleY = -f.offsetY / f.scale;
  f.maxVisibleX = canvasW - f.minVisibleX;
  f.maxVisibleY = canvasH - f.minVisibleY;
  return f;
}

const char* ScreenFit::variantSuffix() const {
  // A hair of tolerance so that exactly 1.6 or 3.2 (computed from pixel sizes) picks the variant.
  if (scale >= 3.2 - 1e-9) return "@4x";
  if (scale >= 1.6 - 1e-9) return "@2x";
  return "";
}

Display::Display(Fonts& fonts, EventLog& log, std::string assetRoot)
    : fonts_(fonts), log_(log), assetRoot_(std::move(assetRoot)) {
  mount_ = std::make_shared<Group>(*this);
  mount_->name = "Stage mount";
  stage_ = std::make_shared<Group>(*this);
  stage_->name = "Stage";
  mount_->insert(stage_);
  system_ = std::make_shared<Group>(*this);
  system_->name = "system";
  fit_ = ScreenFit::letterbox(960, 640, 960, 640);
}

Display::~Display() {
  stage_->removeAll();
  mount_->removeAll();
  system_->removeAll();
  retired_.clear();
  if (renderer_)
    for (auto& [_, id] : textures_) renderer_->releaseTexture(id);
}

void Display::setRenderer(Renderer* r) {
  if (renderer_ != r) textures_.clear(), layerSplit_ = 0;
  renderer_ = r;
  if (!r) return;
  setScreen(r->pixelWidth(), r->pixelHeight());
  // The layer's memory is taken before the first frame, not by the first change over the whole
  // output (a few milliseconds of fresh pages at 1920 x 1080 added to an already full frame).
  if (r->keepsLayer()) r->drawIntoLayer(true), r->drawIntoLayer(false);
}

void Display::setCanvas(double w, double h) {
  // letterbox divides by both sizes, so zero has to be stopped here.
  if (w <= 0 || h <= 0) {
    log_.log("a canvas of " + std::to_string(w) + " x " + std::to_string(h) + " units is not kept");
    return;
  }
  canvasSet_ = true;
  fit_.canvasW = w, fit_.canvasH = h;
  setScreen(fit_.screenW, fit_.screenH);
}

void Display::setScreen(int w, int h) {
  ScreenFit f = canvasSet_ ? ScreenFit::letterbox(fit_.canvasW, fit_.canvasH, w, h)
                           : ScreenFit::letterbox(std::max(1, w), std::max(1, h), w, h);
  if (std::string(f.variantSuffix()) != fit_.variantSuffix()) forgetPictures();
  fit_ = f;
  stale_ = true;
  layerSplit_ = 0;
}

void Display::forgetPictures() {
  resolved_.clear();
  if (renderer_)
    for (auto& [_, id] : textures_) renderer_->releaseTexture(id);
  textures_.clear();
}

void Display::assetsArrived() {
  exists_.clear();
  forgetPictures();
  stale_ = true;
  layerSplit_ = 0;
}

GroupPtr Display::newGroup() {
  return std::make_shared<Group>(*this);
}

std::shared_ptr<Image> Display::newImage(const std::string& file, double w, double h) {
  auto img = std::make_shared<Image>(*this, file, w, h);
  img->name = file;
  return img;
}

std::shared_ptr<Text> Display::newText(const std::string& text, const std::string& font, double size,
                                       double wrapWidth, Align align) {
  auto t = std::make_shared<Text>(*this, text, font, size, wrapWidth, align);
  t->setFillColor(defaultFill_.r, defaultFill_.g, defaultFill_.b, defaultFill_.a);
  return t;
}

std::shared_ptr<Rect> Display::newRect(double x, double y, double w, double h) {
  auto r = std::make_shared<Rect>(*this, w, h);
  r->x = x, r->y = y;
  r->setFillColor(defaultFill_.r, defaultFill_.g, defaultFill_.b, defaultFill_.a);
  return r;
}

std::shared_ptr<Circle> Display::newCircle(double x, double y, double radius) {
  auto c = std::make_shared<Circle>(*this, radius);
  c->x = x, c->y = y;
  c->setFillColor(defaultFill_.r, defaultFill_.g, defaultFill_.b, defaultFill_.a);
  return c;
}

std::shared_ptr<Line> Display::newLine(std::vector<Point> points) {
  return std::make_shared<Line>(*this, std::move(points));
}

bool Display::assetExists(const std::string& file) {
  auto it = exists_.find(file);
  if (it != exists_.end()) return it->second;
  std::error_code ec;
  bool e = std::filesystem::is_regular_file(std::filesystem::path(assetRoot_) / file, ec);
  // A miss is remembered too, so a file created after the first question is not noticed.
  exists_[file] = e;
  return e;
}

std::string Display::resolveImage(const std::string& file) {
  auto it = resolved_.find(file);
  if (it != resolved_.end()) return it->second;
  std::string chosen = file;
  std::string suffix = fit_.variantSuffix();
  auto dot = file.rfind('.');
  if (!suffix.empty() && dot != std::string::npos) {
    // Prefer the variant for this scale, then the next one down.
    for (const std::string& s : {suffix, std::string(suffix == "@4x" ? "@2x" : "")}) {
      if (s.empty()) break;
      std::string v = file.substr(0, dot) + s + file.substr(dot);
      if (assetExists(v)) {
        chosen = v;
        break;
      }
    }
  }
  std::string path = (std::filesystem::path(assetRoot_) / chosen).string();
  resolved_[file] = path;
  return path;
}

int Display::imageTexture(const std::string& file) {
  if (!renderer_) return 0;
  auto it = textures_.find(file);
  if (it != textures_.end()) return it->second;
  std::string why;
  int id = renderer_->imageTexture(resolveImage(file), why);
  if (!id) log_.log("image " + file + " not shown: " + why);
  textures_[file] = id;
  return id;
}

void Display::prepareImage(const std::string& file) {
  if (renderer_ && !textures_.count(file)) renderer_->prepareImage(resolveImage(file));
}

void Display::releaseTexture(int id) {
  if (renderer_ && id) renderer_->releaseTexture(id);
}

bool Display::render(float r, float g, float b, bool whole) {
  if (!renderer_) return false;
  frame_.reset(renderer_->pixelWidth(), renderer_->pixelHeight(), r, g, b);
  DrawContext ctx{*renderer_, frame_, *this, std::nullopt,
                  Bounds{0, 0, static_cast<double>(renderer_->pixelWidth()),
                         static_cast<double>(renderer_->pixelHeight())}};
  if (!whole) ctx.textPixelsLeft = kTextPixelsPerFrame;
  Matrix screen = Matrix::translate(fit_.offsetX, fit_.offsetY) * Matrix::scale(fit_.scale, fit_.scale);
  for (Group* root : {mount_.get(), system_.get()}) {
    if (!root->isVisible || root->alpha <= 0) continue;
    root->draw(ctx, screen * root->localMatrix(), root->alpha);
  }
  frame_.setClip(std::nullopt);
  if (!stale_ && frame_ == last_) return false;
  // An output that still holds the last frame needs only the pixels that changed since.
  damage_.reset();
  overLayer_ = false;
  const bool partial = !stale_ && renderer_->keepsOutput() && renderer_->clipsExactly();
  if (partial) damage_ = frame_.damageSince(last_);
  if (const size_t over = partial ? frame_.extends(last_) : 0) {
    // Draws laid over an unchanged frame (an overlay opening) go over what the output holds.
    if (!damage_) damage_ = Damage{{0, 0, renderer_->pixelWidth(), renderer_->pixelHeight()}};
    frame_.replayFrom(*renderer_, over);
  } else if (const size_t split = damage_ && renderer_->keepsLayer() ? frame_.layerSplit(last_) : 0) {
    // A change over most of the output: what lies beneath it comes from the kept layer, which
    // is brought up to date only where that changed.
    std::optional<Damage> below;
    if (layerSplit_) below = frame_.damageSince(layer_, split, layerSplit_);
    frame_.replayOverLayer(*renderer_, split, below, *damage_);
    layer_ = frame_;
    layerSplit_ = split;
    overLayer_ = true;
  } else {
    frame_.replay(*renderer_, damage_);
  }
  renderer_->finish();
  std::swap(frame_, last_);
  stale_ = false;
  return true;
}

Display::Hit Display::hitIn(const ObjectPtr& obj, Point p, bool parentHidden) {
  if (!obj->isVisible) return {};
  bool hidden = parentHidden || obj->alpha <= 0;
  if (obj->kind() == DisplayObject::Kind::Group) {
    auto* g = static_cast<Group*>(obj.get());
    if (g->clip) {
      Point l = g->contentToLocal(p);
      const Bounds& c = *g->clip;
      if (l.x < c.xMin || l.x > c.xMax || l.y < c.yMin || l.y > c.yMax) return {};
    }
    Hit result;
    // Copy: a listener never runs here, but keep the walk independent of the live vector anyway.
    const auto& kids = g->children();
    // The last child is tried first, so the later of two overlapping children wins. A child hit
    // without a listener sets only any and does not block: an earlier sibling beneath it can still
    // become the target.
    for (size_t i = kids.size(); i-- > 0;) {
      Hit h = hitIn(kids[i], p, hidden);
      if (h.target) return h;
      if (h.any) result.any = true;
    }
    // A group with a listener takes touches that land on any of its children. A transparent one
    // takes them only when it is itself hit-testable, and then on its children's shapes whatever
    // their own alpha.
    if (g->hasTouchListener() && (!hidden || g->isHitTestable) &&
        (result.any || (hidden && landsOnChild(*g, p))))
      result.target = obj;
    return result;
  }
  if (hidden && !obj->isHitTestable) return {};
  if (!obj->containsContentPoint(p)) return {};
  Hit h{true, nullptr};
  if (obj->hasTouchListener()) h.target = obj;
  return h;
}

std::shared_ptr<DisplayObject> Display::hitTest(Group& root, Point p) {
  return hitIn(root.shared_from_this(), p, false).target;
}

void Display::flushRetired() {
  retired_.clear();
}

}  // namespace eng

#include "game/services/CrossPromotion.h"

#include <algorithm>
#include <filesystem>

#include "engine/services/Http.h"
#include "engine/services/ImageProbe.h"
#include "engine/services/System.h"
#include "game/Game.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"

namespace nog {

namespace {

/// Server text made safe for one console or events line: control bytes shown as '?', cut short.
std::string printable(const std::string& s) {
  constexpr size_t kMax = 120;
  std::string out;
  for (unsigned char c : s.substr(0, kMax)) out += (c < 0x20 || c == 0x7f) ? '?' : char(c);
  if (s.size() > kMax) out += "...";
  return out;
}

/// A link file saved by an editor ends in a line break; the address is what lies between.
std::string trimmed(const std::string& s) {
  const char* blanks = " \t\r\n";
  size_t a = s.find_first_not_of(blanks);
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}

/// True when `s` is well-formed UTF-8: no stray or missing continuation bytes, no overlong forms,
/// no surrogates, nothing above U+10FFFF.
bool isUtf8(const std::string& s) {
  static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};  // below it, an overlong form
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t more = c < 0x80 ? 0 : c < 0xc0 ? 4 : c < 0xe0 ? 1 : c < 0xf0 ? 2 : c < 0xf8 ? 3 : 4;
    if (more == 4 || s.size() - i - 1 < more) return false;  // starts nothing, or is cut short
    uint32_t code = c & (0x7f >> more);
    for (size_t k = 1; k <= more; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xc0) != 0x80) return false;
      code = code << 6 | (b & 0x3f);
    }
    if (code < kLeast[more] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return false;
    i += more + 1;
  }
  return true;
}

}  // namespace

CrossPromotion::CrossPromotion(Game& game, std::string gameName, eng::ImageProbe& images)
    : g_(game), gameName_(std::move(gameName)), images_(images), alive_(std::make_shared<int>(0)) {
  std::string platform = g_.config.KINDLE ? "Kindle" : g_.ANDROID ? "Android" : "iOS";
  std::string folder = g_.config.promoServer + "/FennwickPromos/" + gameName_ + "/" + platform + "/";
  auto stamp = [this] { return "?timeStamp=" + std::to_string(g_.rt.clock.wallSeconds()); };
  imageUrl_ = folder + "image.png" + stamp();
  linkUrl_ = folder + "link.txt" + stamp();
  valueUrl_ = folder + "value.txt" + stamp();
}

CrossPromotion::~CrossPromotion() {
  // The popup lives on the Stage, which outlives the game; its listeners point back here.
  close();
}

std::string CrossPromotion::imagePath() const {
  return (std::filesystem::path(g_.services.system.temporaryDir()) / kImageFile).string();
}

void CrossPromotion::show() {
  std::weak_ptr<int> alive = alive_;
  g_.services.http.download(imageUrl_, imagePath(), [this, alive](const eng::HttpResult& r) {
    if (!alive.expired()) onImage(r);
  });
  g_.services.http.get(linkUrl_, [this, alive](const eng::HttpResult& r) {
    if (!alive.expired()) onLink(r);
  });
  g_.services.http.get(valueUrl_, [this, alive](const eng::HttpResult& r) {
    if (!alive.expired()) onValue(r);
  });
}

void CrossPromotion::checkSpecificFile(const std::string& url,
                                       std::function<void(std::optional<std::string>)> done) {
  g_.services.http.get(url, [done = std::move(done)](const eng::HttpResult& r) {
    if (!done) return;
    if (r.ok)
      done(r.body);
    else
      done(std::nullopt);
  });
}

void CrossPromotion::block(const std::string& why) {
  if (!error_) g_.log().log("promotion: " + why);
  error_ = true;
}

void CrossPromotion::onImage(const eng::HttpResult& r) {
  if (!r.ok)
    block("picture not received");
  else
    imageArrived_ = true;
  tryToShow();
}

void CrossPromotion::onLink(const eng::HttpResult& r) {
  if (!r.ok)
    block("link not received");
  else if (r.body.size() > kMaxTextBytes)
    block("link longer than " + std::to_string(kMaxTextBytes) + " bytes");
  else if (!isUtf8(r.body))
    block("link is not valid UTF-8");
  else if (!error_)
    linkText_ = r.body;
  tryToShow();
}

void CrossPromotion::onValue(const eng::HttpResult& r) {
  if (!r.ok)
    block("value not received");
  else if (r.body.size() > kMaxTextBytes)
    block("value longer than " + std::to_string(kMaxTextBytes) + " bytes");
  else if (!isUtf8(r.body))
    block("value is not valid UTF-8");
  else
    valueText_ = r.body;
  tryToShow();
}

void CrossPromotion::tryToShow() {
  if (!imageArrived_ || !linkText_ || !valueText_ || error_) return;
  std::string saved = g_.settings->loadText(keys::SavedFennwickPromo, "");
  double launches = g_.settings->loadNumber(keys::AppLaunchCount, 0);
  std::string identity = *linkText_ + *valueText_;
  if (identity == saved || launches < 2) return;

  // A promotion that cannot be shown whole, or whose picture leads nowhere, is not marked as
  // shown: the next launch tries it again, by when the maker may have fixed it.
  if (!eng::isWebAddress(trimmed(*linkText_))) {
    block("link \"" + printable(*linkText_) + "\" is not an http or https address; not shown");
    return;
  }
  std::error_code ec;
  auto bytes = std::filesystem::file_size(imagePath(), ec);
  if (ec || bytes > eng::HttpLimits{}.maxBodyBytes) {
    block("picture file missing or too large; not shown");
    return;
  }
  // The picture is decoded away from the frame loop; the popup comes once it has passed.
  std::weak_ptr<int> alive = alive_;
  images_.probePngLater(
      imagePath(), kMaxImageSide, [this, alive, identity](std::optional<eng::ImageSize> size) {
        if (alive.expired()) return;
        if (!size) {
          block("picture is not a PNG of at most " + std::to_string(kMaxImageSide) +
                " pixels a side; not shown");
          return;
        }
        // Drawn at 1/3.5 of its pixels, but never larger than the visible screen (less a margin), so
        // that the whole picture and both of its buttons are always on it.
        double w = size->width / 3.5, h = size->height / 3.5;
        const double fit = std::min({1.0, (g_.maxVisibleX - g_.minVisibleX - 2 * kScreenMargin) / w,
                                     (g_.maxVisibleY - g_.minVisibleY - 2 * kScreenMargin) / h});
        showPopup(w * fit, h * fit);
        g_.settings->saveVar(keys::SavedFennwickPromo, identity);
      });
}

void CrossPromotion::showPopup(double w, double h) {
  eng::Display& d = g_.display();
  eng::Group& stage = g_.stage();
  double cx = g_.WIDTH / 2, cy = g_.HEIGHT / 2;

  auto dimmer = d.newRect(cx, cy, g_.maxVisibleX - g_.minVisibleX + 10, g_.maxVisibleY - g_.minVisibleY + 10);
  dimmer->name = "promo dimmer";
  dimmer->setFillColor(0.05, 0.05, 0.05, 0.8);
  dimmer->alpha = 0;
  dimmer->isHitTestable = true;  // blocks the scene from the very first frame, while still clear
  dimmer->setTouchListener([](const eng::TouchEvent&) {});
  dimmer_ = stage.insert(dimmer);

  auto image = d.newImage(imagePath(), w, h);
  image->name = "promo picture";
  image->x = cx, image->y = g_.maxVisibleY + h / 2;
  image->setTouchListener([this](const eng::TouchEvent& e) {
    if (e.phase != eng::Phase::Press) return;
    close();
    openLink();
  });
  image_ = stage.insert(image);

  // The buttons sit where the picture will end up; they appear only once it has slid in.
  auto no = d.newImage("FennwickPromo_no.png", 32, 32);
  no->name = "promo no";
  no->x = cx - w / 2 + 20, no->y = cy + h / 2 - 20;
  no->alpha = 0;
  no->setTouchListener([this](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Press) close();
  });
  noButton_ = stage.insert(no);

  // No listener of its own: a press falls through to the picture beneath.
  auto yes = d.newImage("FennwickPromo_yes.png", 32, 32);
  yes->name = "promo yes";
  yes->x = cx + w / 2 - 20, yes->y = cy + h / 2 - 20;
  yes->alpha = 0;
  yesButton_ = stage.insert(yes);

  auto& tweens = g_.tweens();
  tweens.to(dimmer_, {.alpha = 0.7}, {.timeMs = 200});
  tweens.to(image_, {.y = cy}, {.timeMs = 200, .easing = eng::Easing::OutCirc});
  tweens.to(noButton_, {.alpha = 1}, {.timeMs = 200, .delayMs = 200});
  tweens.to(yesButton_, {.alpha = 1}, {.timeMs = 200, .delayMs = 200});
  g_.log().event("promo", "shown " + printable(*linkText_ + *valueText_));
}

bool CrossPromotion::isShowing() const {
  return static_cast<bool>(image_);
}

void CrossPromotion::close() {
  bool wasShowing = isShowing();
  for (auto* h : {&dimmer_, &image_, &noButton_, &yesButton_}) {
    if (auto o = h->lock()) o->removeSelf();
    *h = {};
  }
  if (wasShowing) g_.log().event("promo", "closed");
}

void CrossPromotion::openLink() {
  std::string link = trimmed(linkText_.value_or(""));
  if (!eng::isWebAddress(link)) {
    g_.log().log("promotion: not opening \"" + printable(link) + "\": not an http or https address");
    return;
  }
  g_.services.system.openUrl(link);
}

}  // namespace nog

#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"

namespace eng {
class DisplayObject;
class ImageProbe;
struct HttpResult;
}  // namespace eng

namespace nog {

class Game;

/// The cross-promotion client. A promotion is three files on the maker's server (picture, link,
/// value); once all three have arrived intact, from the second launch on, and only when the pair
/// link + value was not shown before, a popup with the picture comes up above the whole scene
/// stack. A press on the picture closes the popup and opens the link in the browser; the
/// no-button only closes it.
///
/// Everything the server sends is outside input: a failed transfer, a text over 200 bytes or not
/// valid UTF-8, a link that is not an absolute http or https address, or a picture that does not
/// decode or is over 4096 pixels on a side keeps the popup away for this launch and stores
/// nothing, with one console line. Events: `promo shown IDENTITY`, `promo closed`.
///
/// Lives as long as the Game; all calls and callbacks are on the main thread.
class CrossPromotion {
 public:
  static constexpr size_t kMaxTextBytes = 200;
  static constexpr int kMaxImageSide = 4096;
  /// Room kept between a fitted picture and the edges of the visible screen.
  static constexpr double kScreenMargin = 10;
  /// The downloaded picture, in the temporary directory.
  static constexpr const char* kImageFile = "FennwickPromoImage.png";

  /// Builds the three request addresses from the configured server, the platform and the wall
  /// clock. Downloaded pictures are checked by `images`, which must outlive this object.
  CrossPromotion(Game& game, std::string gameName, eng::ImageProbe& images);
  ~CrossPromotion();
  CrossPromotion(const CrossPromotion&) = delete;
  CrossPromotion& operator=(const CrossPromotion&) = delete;

  /// Starts the three requests (picture, link, value). The popup, if any, comes later.
  void show();
  /// One GET; `done` gets the body, or nothing when the transfer failed.
  void checkSpecificFile(const std::string& url, std::function<void(std::optional<std::string>)> done);

  const std::string& imageUrl() const { return imageUrl_; }
  const std::string& linkUrl() const { return linkUrl_; }
  const std::string& valueUrl() const { return valueUrl_; }
  /// Set by a failed request or a bad answer; the popup cannot appear for the rest of the launch.
  bool errorFlag() const { return error_; }
  /// True while the popup is on the screen.
  bool isShowing() const;

 private:
  void onImage(const eng::HttpResult& r);
  void onLink(const eng::HttpResult& r);
  void onValue(const eng::HttpResult& r);
  void tryToShow();
  void showPopup(double imageW, double imageH);
  void close();
  void openLink();
  void block(const std::string& why);
  std::string imagePath() const;

  Game& g_;
  std::string gameName_;
  eng::ImageProbe& images_;
  std::string imageUrl_, linkUrl_, valueUrl_;
  bool imageArrived_ = false;
  std::optional<std::string> linkText_, valueText_;
  bool error_ = false;
  eng::Handle<eng::DisplayObject> dimmer_, image_, noButton_, yesButton_;
  /// Request callbacks check it, so an answer arriving after this object is gone does nothing.
  std::shared_ptr<int> alive_;
};

}  // namespace nog

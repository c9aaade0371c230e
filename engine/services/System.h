#pragma once
#include <functional>
#include <string>

namespace eng {

/// What a share sheet is given, in this order.
struct ShareItems {
  std::string imagePath;
  std::string text;
  std::string url;
  /// Screen bounds the sheet is anchored at (canvas units), its arrow pointing up.
  double anchorX = 0, anchorY = 0, anchorW = 0, anchorH = 0;
};

/// Application life-cycle events.
enum class Lifecycle { Start, Suspend, Resume, Exit };

/// Platform services that are not drawing: addresses, sharing, directories, status bar.
class System {
 public:
  virtual ~System() = default;
  /// Opens an external address. Only absolute http:// and https:// addresses are opened;
  /// anything else is refused (false) and logged by the implementation.
  virtual bool openUrl(const std::string& url) = 0;
  virtual bool canShare() const = 0;
  virtual void share(const ShareItems& items) = 0;
  /// "Android", "iPhone OS" or "Linux" (desktop).
  virtual std::string platformName() const = 0;
  virtual std::string documentsDir() const = 0;
  virtual std::string temporaryDir() const = 0;
  virtual void hideStatusBar() = 0;
};

/// True for an absolute http:// or https:// address with a host and no control characters or blanks.
bool isWebAddress(const std::string& url);

}  // namespace eng

#pragma once
#include <functional>
#include <string>

namespace eng {

/// An embedded web page over an area of the screen. The `request` handler sees every address the
/// page wants to load and returns true to let it load inside the view.
class WebView {
 public:
  using Request = std::function<bool(const std::string& url)>;
  virtual ~WebView() = default;
  /// Shows `url` in the canvas rectangle (x, y, w, h); `request` vets every load.
  virtual void show(const std::string& url, double x, double y, double w, double h, Request request) = 0;
  virtual void hide() = 0;
  virtual bool isShown() const = 0;
};

}  // namespace eng

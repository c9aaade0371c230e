#pragma once
#include <string>
#include <vector>

#include "engine/services/WebView.h"

namespace eng {

/// A WebView that shows nothing and records what it was asked. A test plays the page with
/// navigate(): the address goes through the `request` handler given to show(), as a real page's
/// load would.
class NullWebView final : public WebView {
 public:
  struct Shown {
    std::string url;
    double x = 0, y = 0, w = 0, h = 0;
  };

  void show(const std::string& url, double x, double y, double w, double h, Request request) override {
    shows_.push_back({url, x, y, w, h});
    request_ = std::move(request);
    shown_ = true;
    loaded_ = url;
  }
  void hide() override {
    shown_ = false;
    request_ = nullptr;
  }
  bool isShown() const override { return shown_; }

  /// The page asks to load `url`; returns what the handler answered (false when hidden). An
  /// address the handler lets through becomes the loaded page.
  bool navigate(const std::string& url) {
    if (!shown_ || !request_) return false;
    Request request = request_;  // the handler may hide the view, which drops request_
    bool load = request(url);
    if (load && shown_) loaded_ = url;
    return load;
  }

  const std::vector<Shown>& shows() const { return shows_; }
  /// The page on show, or the last one before hide().
  const std::string& loaded() const { return loaded_; }

 private:
  std::vector<Shown> shows_;
  Request request_;
  bool shown_ = false;
  std::string loaded_;
};

}  // namespace eng

#pragma once
#include <string>

#include "engine/anim/FrameListeners.h"
#include "engine/core/Handle.h"
#include "engine/display/Group.h"
#include "engine/services/WebView.h"

namespace eng {

class Runtime;
class System;

/// The desktop's web view. The desktop has no browser engine to embed, so the area shows a
/// panel, drawn with the runtime's display, that names the page and has one button, "Open in
/// browser", that opens it outside the game (System::openUrl) when pressed. Like a native view it lies above
/// every object of the game (it is kept the Stage's top-most child), is never mirrored, and takes every touch
/// inside its area; system alerts stay above it.
///
/// Addresses the page itself would load are played with navigate(): each goes through the
/// `request` handler, and one the handler lets through becomes the page the panel names.
///
/// `rt` and `system` must outlive the view. Events: `webview show URL`, `webview hide`.
class DesktopWebView final : public WebView {
 public:
  DesktopWebView(Runtime& rt, System& system);
  ~DesktopWebView() override;
  DesktopWebView(const DesktopWebView&) = delete;
  DesktopWebView& operator=(const DesktopWebView&) = delete;

  /// (x, y) is the centre of the area in canvas units. Replaces a page already shown.
  void show(const std::string& url, double x, double y, double w, double h, Request request) override;
  void hide() override;
  bool isShown() const override { return static_cast<bool>(panel_); }

  /// The page asks to load `url`; returns what the handler answered (false when hidden).
  bool navigate(const std::string& url);
  /// The page the panel names; empty when hidden.
  const std::string& page() const { return page_; }
  /// Font of the panel's texts; empty (the default) means the display's default font.
  void setFont(std::string font) { font_ = std::move(font); }

 private:
  void build();
  /// Keeps the panel on top of the Stage and upright whatever the Stage's flip.
  void keepOnTop();

  Runtime& rt_;
  System& system_;
  std::string font_;
  std::string page_;
  Request request_;
  double x_ = 0, y_ = 0, w_ = 0, h_ = 0;
  Handle<Group> panel_;
  FrameHandle frame_;
};

}  // namespace eng

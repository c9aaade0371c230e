#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Color.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"

namespace eng {

class Runtime;

/// Label colours of a push button: at rest and while pressed.
struct ButtonLabelColor {
  Color normal = Color::grey(1);
  Color over = Color::grey(50.0 / 255.0);
};

/// How a push button looks and what it does; fields in the order callers name them.
struct PushButtonOptions {
  std::string defaultFile;  ///< image at rest
  std::string overFile;     ///< image while pressed; empty = the rest image stays
  double width = 0, height = 0;
  std::string label;  ///< empty = no label text
  std::string font;   ///< empty: the display's default font
  double fontSize = 20;
  double labelXOffset = 0, labelYOffset = 0;  ///< label centre from the button centre
  ButtonLabelColor labelColor;
  std::function<void()> onRelease;  ///< runs when the finger lifts over the button
  std::function<void()> onPress;    ///< runs when the finger comes down (optional)
  std::string name;                 ///< default "button:<label>"
};

/// A push button: a group centred on (x, y) holding the rest image, the pressed image (shown only
/// while pressed) and an optional label text. It claims the touches it gets and holds touch focus
/// while pressed. The pressed look shows only while the finger is over the button; the release
/// action runs only when the finger lifts over it, and a cancel or a lift elsewhere runs nothing.
/// Actions run inside the touch dispatcher's guard.
class PushButton : public Group {
 public:
  /// The runtime must outlive the button.
  static std::shared_ptr<PushButton> create(Runtime& rt, PushButtonOptions options);
  PushButton(Runtime& rt, PushButtonOptions options);

  const std::string& getLabel() const { return options_.label; }
  /// Changes (or adds) the label text.
  void setLabel(const std::string& label);
  /// A disabled button still claims its touches but neither changes its look nor acts.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  bool isPressed() const { return pressed_ && over_; }

  /// Resizes both images; the label keeps its size.
  void setWidth(double w) override;
  void setHeight(double h) override;

  Image& defaultImage() const { return *normal_; }
  Image& overImage() const { return *overImage_; }
  /// Null when the button has no label.
  Text* labelText() const { return label_.get(); }

 private:
  void onTouch(const TouchEvent& e);
  void showPressed(bool on);
  bool contains(const TouchEvent& e) const;

  Runtime& rt_;
  PushButtonOptions options_;
  std::shared_ptr<Image> normal_, overImage_;
  std::shared_ptr<Text> label_;
  bool enabled_ = true;
  bool pressed_ = false;  // a touch that began on the button is in progress
  bool over_ = false;     // ... and the finger is over it
  int touchId_ = 0;
};

}  // namespace eng

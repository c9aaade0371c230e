#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Timers.h"
#include "engine/display/Color.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"

namespace eng {

class Runtime;

struct TextFieldOptions {
  double x = 0, y = 0;  ///< centre
  double width = 180, height = 30;
  std::string font;  ///< empty: the display's default font
  double fontSize = 18;
  std::string placeholder;  ///< shown, greyed, while the field is empty
  Color textColor = Color::grey(0);
  /// The field's own backdrop: an image when given, else a rectangle in backgroundColor.
  std::string backgroundFile;
  Color backgroundColor = Color::grey(1);
  bool hideBackground = false;
  /// The most characters (code points) the field holds: typing beyond it is refused, as a
  /// phone's field with a limit refuses further keys.
  size_t maxLength = 200;
  std::function<void()> onBegan;                        ///< the field took keyboard focus
  std::function<void(const std::string&)> onEditing;    ///< the text changed (typing, backspace)
  std::function<void(const std::string&)> onSubmitted;  ///< enter; the field keeps its focus
  std::function<void()> onEnded;                        ///< the field lost keyboard focus
  std::string name = "textField";
};

/// A single-line text-entry field centred on (x, y). A press on it takes the keyboard focus
/// (TextInput); typed text is appended, backspace removes the last character (a whole UTF-8
/// sequence), enter reports the text as submitted. A blinking caret shows while it has focus.
/// Text wider than the field scrolls so that its end stays in view; only that end is laid out
/// and drawn (textObject() holds it), so a keystroke costs the same however long the text. At
/// maxLength characters further typing is refused. Removing the field releases the keyboard focus
/// and stops its caret. Callbacks run inside the callback guard.
class TextField : public Group {
 public:
  static constexpr double kBlinkMs = 500;

  /// The runtime must outlive the field.
  static std::shared_ptr<TextField> create(Runtime& rt, TextFieldOptions options);
  TextField(Runtime& rt, TextFieldOptions options);

  const std::string& text() const { return text_; }
  /// Characters (code points) in text().
  size_t length() const { return length_; }
  /// Replaces the text, cut at maxLength characters; does not call onEditing.
  void setText(const std::string& text);
  /// Takes the keyboard focus (as a press does); calls onBegan when the field did not have it.
  void setFocus();
  /// Gives the keyboard focus up, if the field has it; calls onEnded.
  void releaseFocus();
  bool hasFocus() const { return focused_; }
  bool caretShown() const { return caret_->isVisible; }
  /// What the field shows of its text: all of it, or the end that fills the field.
  Text& textObject() const { return *shown_; }

  double width() const override { return options_.width; }
  double height() const override { return options_.height; }
  void setWidth(double) override {}
  void setHeight(double) override {}

 protected:
  void markRemoved() override;

 private:
  void append(const std::string& utf8);
  void backspace();
  void lost();
  void layoutText();
  void startBlink();

  Runtime& rt_;
  TextFieldOptions options_;
  uint32_t owner_;
  std::string text_;
  size_t length_ = 0;
  bool focused_ = false;
  std::shared_ptr<Group> window_;
  std::shared_ptr<Text> shown_, placeholder_;
  std::shared_ptr<Rect> caret_;
  TimerHandle blink_;
};

}  // namespace eng

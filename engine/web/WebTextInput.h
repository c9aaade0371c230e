#pragma once
#include <functional>
#include <string>

namespace eng {

class Runtime;
class TextField;

/// The phone's own keyboard for the game's text fields: while a field is on screen, a real
/// <input> element lies over it on the page (the same place, size and font size as the field as
/// the canvas shows it), so that a tap on the field focuses the element and the phone opens its
/// keyboard. That tap reaches the field as a tap through the runtime's InputFeed, and so does
/// what the keyboard writes: the text, Backspace and Enter (or the keyboard's Go). The element
/// goes as soon as no field is on screen or something that takes touches covers it (an alert),
/// and gives the keyboard up when the field gives its focus up. The canvas draws the field's text; in a
/// mirrored field, the element shows the text itself, the right way round.
class WebTextInput {
 public:
  /// `fontFile`: the file a font name draws with, so that the element writes in the field's font.
  explicit WebTextInput(std::function<std::string(const std::string&)> fontFile);
  WebTextInput(const WebTextInput&) = delete;
  WebTextInput& operator=(const WebTextInput&) = delete;

  /// Once a frame, before the runtime steps: what the element took since the last frame goes
  /// through the feed, then the element follows the field (or goes).
  void feed(Runtime& rt);

 private:
  void follow(Runtime& rt);
  struct Place {
    double x = 0, y = 0, w = 0, h = 0, size = 0;
    bool mirrored = false;
    bool operator==(const Place&) const = default;
  };
  std::function<std::string(const std::string&)> fontFile_;
  Place place_;
  std::string font_;
  bool shown_ = false, focused_ = false;
};

}  // namespace eng

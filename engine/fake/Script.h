#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Matrix.h"
#include "engine/input/InputFeed.h"
#include "engine/input/KeyTilt.h"

namespace eng {

/// Where a touch command lands: a canvas point of the screen, or the screen centre of the
/// top-most visible text bearing a string or image loaded from a file.
struct ScriptTarget {
  enum class Kind { Point, Text, Image };
  Kind kind = Kind::Point;
  Point point;       ///< Kind::Point
  std::string name;  ///< the text's string or the image's file name
};

/// One parsed script line.
struct ScriptCommand {
  enum class Op {
    Wait,          ///< ms
    Tap,           ///< target
    Press,         ///< target
    Move,          ///< target
    Release,       ///< target
    Drag,          ///< target, to, ms
    Shake,         ///<
    Tilt,          ///< gravity
    Wheel,         ///< target; gx, gy: notches right and away from the user
    Type,          ///< text
    Key,           ///< key
    KeyDown,       ///< arrow: an arrow key goes down and stays held
    KeyUp,         ///< arrow
    Choose,        ///< text: the alert button's label
    Screenshot,    ///< text: file
    Dump,          ///< text: file
    ExpectScene,   ///< text
    ExpectText,    ///< text
    ExpectNoText,  ///< text
    ExpectImage,   ///< text
    ExpectLives,   ///< number
    ExpectTime,    ///< number
    Settle,        ///< ms (real time)
    Screen,        ///< gx, gy: the screen's new width and height in pixels
    Lifecycle,     ///< text: "suspend" or "resume"
    Monkey,        ///< number: seed; ms: how many events
  };
  Op op = Op::Wait;
  int line = 0;  ///< 1-based line in the script
  ScriptTarget target, to;
  double ms = 0;
  double gx = 0, gy = 0, gz = 0;
  long long number = 0;
  Key key = Key::Enter;
  int clicks = 1;  ///< press, tap: the click count of the press (2: second click of a double-click)
  TouchFrom from;  ///< tap, press, move, release, drag: `mouse` or `finger N` (default finger 0)
  KeyTilt::Arrow arrow = KeyTilt::Arrow::Left;  ///< KeyDown, KeyUp
  std::string text;
  std::string source;  ///< the line as written, for messages
};

/// A driver script: one command a line, '#' starts a comment (outside quotes), strings in double
/// quotes with \" and \\ escapes. Parsing stops at the first bad line; `error` then names it.
struct Script {
  std::vector<ScriptCommand> commands;
  int errorLine = 0;  ///< 0 when the script parsed
  std::string error;  ///< "line N: ..." when it did not

  bool ok() const { return errorLine == 0 && error.empty(); }
  static Script parse(std::string_view text);
  /// Reads and parses a file; a file that cannot be read is an error at line 0.
  static Script load(const std::string& path);

  static constexpr double kDefaultSettleMs = 10000;
  /// load() refuses larger files.
  static constexpr size_t kLargestFile = 4 * 1024 * 1024;
  /// Longer lines are refused, in a file as from standard input (no command needs a tenth of it).
  static constexpr size_t kLongestLine = 64 * 1024;
  /// What a line over kLongestLine is: "longer than 64 KiB".
  static std::string longLine();
  /// How much of a line messages echo.
  static constexpr size_t kLongestEcho = 120;
};

}  // namespace eng

/*
 * Turns the text of a driver script into a list of ScriptCommand values. Script::load reads a file
 * within a size limit and hands its text to Script::parse, which cuts it into lines. Each line
 * goes through tokenize, and parseLine then reads the words front to back through a Reader to fill
 * one command. The helpers report a fault by throwing BadLine; parse catches it, drops the
 * commands gathered so far and sets errorLine and error, so callers check ok() instead of catching
 * it.
 */
#include "engine/fake/Script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "engine/core/Clock.h"

namespace eng {

namespace {

// The quoted flag keeps a string apart from a bare word with the same letters, so a quoted "text"
// is not taken as a keyword. An empty string "" still makes a token.
struct Token {
  std::string text;
  bool quoted = false;
};

// A type of its own, so that parse catches faults in the script and lets other exceptions, such as
// a failed allocation, pass through.
struct BadLine : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Splits a line at spaces, tabs and carriage returns, so files with CRLF line ends read the same.
// For example, tap text "a # b" # note gives three tokens: tap, text and the quoted a # b.
std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    Token t;
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) q = line[i++];
        t.text += q;
      }
      if (!closed) throw BadLine("unterminated string");
      // A comment may follow the quote directly, but "a"b is refused instead of splitting silently
      // into two words.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
        throw BadLine("a closing quote must end the word");
    } else {
      // The first character is known to be neither blank nor '#', so at least one is taken and the
      // outer loop moves on. A quote inside a bare word is an ordinary character.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
        t.text += line[i++];
    }
    out.push_back(std::move(t));
  }
  return out;
}

// What a message quotes of the script stays short, however long the line.
std::string shownAs(const std::string& text) {
  constexpr size_t kMost = 60;
  return "\"" + (text.size() <= kMost ? text : text.substr(0, kMost) + "...") + "\"";
}

// Numbers a script may give: canvas points and gravities far beyond any screen, and durations up
// to a day, so that no line can ask for a value the runner cannot hold or a wait without end.
constexpr double kLargestNumber = 1e6;

// Any finite number, before the range a use allows.
double finite(const Token& t, const char* what) {
  // Empty text has to be refused here: strtod would convert nothing, leave end on the terminator
  // and so pass it as 0.
  if (t.quoted || t.text.empty())
    throw BadLine(std::string(what) + " must be a number, not " + shownAs(t.text));
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it, so an old value would fail a good
  // number. Afterwards errno catches 1e999, the end check catches 12px, and isfinite catches inf
  // and nan, which strtod accepts.
  errno = 0;
  double v = std::strtod(t.text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(v))
    throw BadLine(std::string(what) + " must be a number, not " + shownAs(t.text));
  return v;
}

// Both limits are included: 1000000 passes and 1000001 does not.
double number(const Token& t, const char* what) {
  double v = finite(t, what);
  if (std::fabs(v) > kLargestNumber)
    throw BadLine(std::string(what) + " must lie within +-" +
                  std::to_string(static_cast<long>(kLargestNumber)) + ", not " + shownAs(t.text));
  return v;
}

// Builds on finite, not number, because a day of 86400000 ms is far above kLargestNumber.
double duration(const Token& t, const char* what) {
  double v = finite(t, what);
  if (v < 0) throw BadLine(std::string(what) + " must not be negative");
  if (v > kLongestSpanMs) throw BadLine(std::string(what) + " must be at most a day (86400000 ms)");
  return v;
}

// Judges the value, not the spelling: 1e3 gives 1000, while 2.5 is refused. The range already
// checked by number keeps the cast exact.
long long whole(const Token& t, const char* what) {
  double v = number(t, what);
  if (v != std::floor(v))
    throw BadLine(std::string(what) + " must be a whole number, not " + shownAs(t.text));
  return static_cast<long long>(v);
}

/// Reads the tokens of one command, front to back.
class Reader {
 public:
  // Holds the tokens by reference, so the vector must outlive the reader; the usage text is
  // copied.
  Reader(const std::vector<Token>& tokens, std::string usage) : t_(tokens), usage_(std::move(usage)) {}
  bool more() const { return i_ < t_.size(); }
  const Token& next(const char* what) {
    if (!more()) throw BadLine(std::string("missing ") + what + " (" + usage_ + ")");
    return t_[i_++];
  }
  const Token* peek() const { return more() ? &t_[i_] : nullptr; }
  // Called after the last word a command takes. Without it, surplus words as in shake 5 would be
  // ignored silently.
  void end() const {
    if (more()) throw BadLine("unexpected " + shownAs(t_[i_].text) + " (" + usage_ + ")");
  }
  // Each form takes exactly two tokens, so whatever follows starts at a known place. If the first
  // is not the bare word text or image, it is already the X of a point. The name after text or
  // image may be quoted or bare.
  ScriptTarget target() {
    const Token& first = next("target");
    ScriptTarget tg;
    if (!first.quoted && first.text == "text") {
      tg.kind = ScriptTarget::Kind::Text;
      tg.name = next("text string").text;
    } else if (!first.quoted && first.text == "image") {
      tg.kind = ScriptTarget::Kind::Image;
      tg.name = next("image file").text;
    } else {
      tg.kind = ScriptTarget::Kind::Point;
      tg.point.x = number(first, "X");
      tg.point.y = number(next("Y"), "Y");
    }
    return tg;
  }

 private:
  const std::vector<Token>& t_;
  size_t i_ = 0;
  std::string usage_;
};

using Op = ScriptCommand::Op;

// Takes the next token when it is the bare word `w`.
bool word(Reader& r, const char* w) {
  // On a mismatch the token stays unread, so the caller can try another word or let end() report
  // it.
  const Token* t = r.peek();
  if (!t || t->quoted || t->text != w) return false;
  r.next(w);
  return true;
}

// The touch a touch command belongs to: `mouse`, `finger N` (0 to 20; several held at once are
// several touches), or, without either, finger 0.
TouchFrom touchFrom(Reader& r) {
  TouchFrom from;
  if (word(r, "mouse")) {
    from.source = TouchSource::Mouse;
  } else if (word(r, "finger")) {
    long long n = whole(r.next("finger N"), "finger N");
    if (n < 0 || n > 20) throw BadLine("a finger is numbered 0 to 20");
    from.id = static_cast<int>(n);
  }
  return from;
}

// Needs at least one token, which parse ensures by skipping blank and comment lines. Each branch
// makes a Reader with its own usage text, fills just the fields its Op uses and closes with end();
// the other fields keep their defaults.
ScriptCommand parseLine(const std::vector<Token>& tokens) {
  ScriptCommand c;
  const Token& head = tokens.front();
  if (head.quoted) throw BadLine("a line must start with a command, not a string");
  const std::string& w = head.text;
  // A named local, since the readers made below refer to it until the branch ends.
  const std::vector<Token> rest(tokens.begin() + 1, tokens.end());
  auto reader = [&](const char* usage) { return Reader(rest, usage); };

  if (w == "wait") {
    Reader r = reader("wait MS");
    c.op = Op::Wait, c.ms = duration(r.next("MS"), "MS");
    r.end();
  } else if (w == "tap" || w == "press" || w == "move" || w == "release") {
    // Only tap and press take a click count; in move 1 2 clicks 2 the word is left over and end()
    // refuses it.
    bool counts = w == "tap" || w == "press";
    std::string more = std::string(counts ? " [clicks N]" : "") + " [mouse | finger N]";
    // The pointer from c_str() is valid only within this statement, which is enough because Reader
    // copies the text.
    Reader r =
        reader((w + " X Y" + more + " | " + w + " text \"S\"" + more + " | " + w + " image NAME.png" + more)
                   .c_str());
    c.op = w == "tap" ? Op::Tap : w == "press" ? Op::Press : w == "move" ? Op::Move : Op::Release;
    c.target = r.target();
    // The click count must come before the touch source: tap 5 5 clicks 2 finger 1 parses, but
    // with the two swapped, clicks is left for end() to refuse.
    if (counts && word(r, "clicks")) {
      long long n = whole(r.next("N"), "N");
      if (n < 1 || n > 9) throw BadLine("N must be 1 to 9");
      c.clicks = static_cast<int>(n);
    }
    c.from = touchFrom(r);
    r.end();
  } else if (w == "drag") {
    Reader r = reader("drag FROM TO MS [mouse | finger N]");
    c.op = Op::Drag;
    // The two targets may differ in kind: drag 10 20 text "Shop" 300 runs from a point to a text
    // in 300 ms.
    c.target = r.target();
    c.to = r.target();
    c.ms = duration(r.next("MS"), "MS");
    c.from = touchFrom(r);
    r.end();
  } else if (w == "shake") {
    Reader r = reader("shake");
    c.op = Op::Shake;
    r.end();
  } else if (w == "tilt") {
    Reader r = reader("tilt GX GY GZ");
    c.op = Op::Tilt;
    c.gx = number(r.next("GX"), "GX");
    c.gy = number(r.next("GY"), "GY");
    c.gz = number(r.next("GZ"), "GZ");
    r.end();
  } else if (w == "wheel") {
    Reader r = reader("wheel X Y DX DY | wheel text \"S\" DX DY | wheel image NAME.png DX DY");
    c.op = Op::Wheel;
    c.target = r.target();
    c.gx = number(r.next("DX"), "DX");
    c.gy = number(r.next("DY"), "DY");
    r.end();
  } else if (w == "type") {
    Reader r = reader("type \"TEXT\"");
    c.op = Op::Type, c.text = r.next("TEXT").text;
    r.end();
  } else if (w == "key") {
    Reader r = reader("key enter|backspace");
    c.op = Op::Key;
    // Compared with keyName, which ScriptRecorder also writes with, so recorded key lines read
    // back.
    const std::string name = r.next("key name").text;
    if (name == keyName(Key::Enter))
      c.key = Key::Enter;
    else if (name == keyName(Key::Backspace))
      c.key = Key::Backspace;
    else
      throw BadLine("unknown key " + shownAs(name) + " (key enter|backspace)");
    r.end();
  } else if (w == "keydown" || w == "keyup") {
    Reader r = reader((w + " left|right|up|down").c_str());
    c.op = w == "keydown" ? Op::KeyDown : Op::KeyUp;
    const std::string name = r.next("arrow key").text;
    // The order must match the enumerators of KeyTilt::Arrow, because the index found is cast to
    // one: up becomes value 2.
    const char* names[] = {"left", "right", "up", "down"};
    const auto* found = std::find(std::begin(names), std::end(names), name);
    if (found == std::end(names))
      throw BadLine("unknown arrow key " + shownAs(name) + " (" + w + " left|right|up|down)");
    c.arrow = static_cast<KeyTilt::Arrow>(found - std::begin(names));
    r.end();
  } else if (w == "choose") {
    Reader r = reader("choose \"LABEL\"");
    c.op = Op::Choose, c.text = r.next("LABEL").text;
    r.end();
  } else if (w == "screenshot" || w == "dump") {
    Reader r = reader(w == "dump" ? "dump FILE.json" : "screenshot FILE.png");
    c.op = w == "dump" ? Op::Dump : Op::Screenshot;
    c.text = r.next("FILE").text;
    r.end();
  } else if (w == "settle") {
    Reader r = reader("settle [MS]");
    c.op = Op::Settle;
    c.ms = r.more() ? duration(r.next("MS"), "MS") : Script::kDefaultSettleMs;
    r.end();
  } else if (w == "screen") {
    Reader r = reader("screen W H");
    c.op = Op::Screen;
    c.gx = whole(r.next("W"), "W");
    c.gy = whole(r.next("H"), "H");
    if (c.gx < 1 || c.gy < 1 || c.gx > 16384 || c.gy > 16384)
      throw BadLine("a screen is 1 to 16384 pixels a side");
    r.end();
  } else if (w == "lifecycle") {
    Reader r = reader("lifecycle suspend|resume");
    c.op = Op::Lifecycle, c.text = r.next("suspend or resume").text;
    if (c.text != "suspend" && c.text != "resume")
      throw BadLine("unknown life-cycle event " + shownAs(c.text) + " (lifecycle suspend|resume)");
    r.end();
  } else if (w == "monkey") {
    Reader r = reader("monkey SEED EVENTS");
    c.op = Op::Monkey;
    // The event count travels in ms, as ScriptCommand has one integer field: monkey 7 500 gives
    // number 7 and ms 500.
    c.number = whole(r.next("SEED"), "SEED");
    c.ms = static_cast<double>(whole(r.next("EVENTS"), "EVENTS"));
    if (c.number < 0 || c.ms < 1) throw BadLine("a monkey needs a seed of 0 or more and at least one event");
    r.end();
  } else if (w == "expect") {
    Reader r = reader("expect scene NAME | text \"S\" | no text \"S\" | image NAME.png | lives N | time N");
    const Token& what = r.next("what to expect");
    // A quoted word counts as empty here, so expect "scene" falls through to the error, which
    // still shows what was written. The reference keeps the temporary string alive.
    const std::string& k = what.quoted ? std::string() : what.text;
    if (k == "scene") {
      c.op = Op::ExpectScene, c.text = r.next("scene name").text;
    } else if (k == "text") {
      c.op = Op::ExpectText, c.text = r.next("text string").text;
    } else if (k == "no") {
      const Token& t = r.next("\"text\" after \"no\"");
      if (t.quoted || t.text != "text") throw BadLine("expected \"text\" after \"expect no\"");
      c.op = Op::ExpectNoText, c.text = r.next("text string").text;
    } else if (k == "image") {
      c.op = Op::ExpectImage, c.text = r.next("image file").text;
    } else if (k == "lives" || k == "time") {
      c.op = k == "lives" ? Op::ExpectLives : Op::ExpectTime;
      c.number = whole(r.next("N"), "N");
    } else {
      throw BadLine("cannot expect " + shownAs(what.text) + " (expect scene|text|no text|image|lives|time)");
    }
    r.end();
  } else {
    throw BadLine("unknown command " + shownAs(w));
  }
  return c;
}

}  // namespace

Script Script::parse(std::string_view text) {
  Script s;
  int lineNo = 0;
  size_t pos = 0;
  // The <= lets a last line without a newline, or an empty text, be visited once; pos is then set
  // past the end to stop the loop.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // Advanced before the try block, so the continue for a blank line still moves on. Blank and
    // comment lines count towards lineNo.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    try {
      // Checked before tokenize, so an overlong line is never split. A line of exactly
      // kLongestLine bytes passes.
      if (line.size() > kLongestLine) throw BadLine(longLine());
      std::vector<Token> tokens = tokenize(line);
      if (tokens.empty()) continue;
      ScriptCommand c = parseLine(tokens);
      c.line = lineNo;
      c.source = std::string(line);
      while (!c.source.empty() && (c.source.back() == '\r' || c.source.back() == ' ')) c.source.pop_back();
      // Messages echo the line; a very long one is cut short there.
      if (c.source.size() > kLongestEcho) c.source = c.source.substr(0, kLongestEcho) + "...";
      s.commands.push_back(std::move(c));
    } catch (const BadLine& e) {
      // A script with a bad line yields no commands, so its good beginning cannot be run by
      // mistake.
      s.commands.clear();
      s.errorLine = lineNo;
      s.error = "line " + std::to_string(lineNo) + ": " + e.what();
      return s;
    }
  }
  return s;
}

std::string Script::longLine() {
  return "longer than " + std::to_string(kLongestLine / 1024) + " KiB";
}

// Failures to read leave errorLine at 0 and set only error, which is why ok() tests both.
Script Script::load(const std::string& path) {
  Script s;
  std::error_code ec;
  // Checked first because opening a directory as a stream can succeed on some platforms and fail
  // only on reading. With ec the call does not throw; on an error it returns false and the open
  // below decides.
  if (std::filesystem::is_directory(path, ec)) {
    s.error = "cannot read script " + path + ": it is a directory";
    return s;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    s.error = "cannot read script " + path;
    return s;
  }
  // Read at most one byte past the limit: endless files (/dev/zero) and huge ones stop there.
  std::string text(kLargestFile + 1, '\0');
  // A file shorter than the buffer sets eofbit and failbit, which is the normal case. So gcount
  // gives the length, and only bad() below counts as a read error.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kLargestFile) {
    s.error = "script " + path + " is larger than " + std::to_string(kLargestFile / (1024 * 1024)) + " MiB";
    return s;
  }
  if (in.bad()) {
    s.error = "cannot read script " + path;
    return s;
  }
  s = parse(text);
  if (!s.ok()) s.error = path + ": " + s.error;
  return s;
}

}  // namespace eng

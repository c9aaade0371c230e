/*
 * Writes the runtime's state as JSON by appending to one string: scene, clock and frame count, the
 * application's fields, the screen, then the Stage and the system layer through the recursive
 * node(). Leaf objects take their visible flag from visibleToScript(), the rule the script search
 * also uses, so a dump agrees with what a script can find. writeTreeDump() builds the whole text
 * before any file is written.
 */
#include "engine/fake/TreeDump.h"

#include <cstdio>

#include "engine/core/FileWriter.h"
#include "engine/core/JsonQuoted.h"
#include "engine/fake/ScriptRunner.h"
#include "engine/runtime/Runtime.h"

namespace eng {

namespace {

// Prints two decimals, then trims: 12.50 becomes 12.5 and 3.00 becomes 3. The decimal point stops
// the trimming, so 100.00 becomes 100 and not 1.
void num(std::string& out, double v) {
  char buf[32];
  // Two decimals are finer than a pixel at any content scale the game uses.
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  // A tiny negative such as -0.001 rounds to "-0.00", which would otherwise end up as "-0".
  if (s == "-0.00") s = "0.00";
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  out += s;
}

const char* typeName(DisplayObject::Kind k) {
  switch (k) {
    case DisplayObject::Kind::Group:
      return "group";
    case DisplayObject::Kind::Image:
      return "image";
    case DisplayObject::Kind::Text:
      return "text";
    case DisplayObject::Kind::Rect:
      return "rect";
    case DisplayObject::Kind::Circle:
      return "circle";
    case DisplayObject::Kind::Line:
      return "line";
  }
  return "object";
}

// The opening brace is not indented, because the caller has already placed it; depth serves only
// to indent the children and the closing bracket.
void node(std::string& out, const DisplayObject& o, int depth) {
  std::string pad(static_cast<size_t>(depth) * 2, ' ');
  out += "{\"type\": ";
  out += jsonQuoted(typeName(o.kind()));
  out += ", \"name\": ";
  out += jsonQuoted(o.name);
  if (o.kind() == DisplayObject::Kind::Image) {
    out += ", \"file\": ";
    out += jsonQuoted(static_cast<const Image&>(o).file());
  }
  if (o.kind() == DisplayObject::Kind::Text) {
    const auto& t = static_cast<const Text&>(o);
    out += ", \"text\": ";
    out += jsonQuoted(t.text());
    // A wrapped text's lines as laid out, so that a script can find where a line stands.
    if (t.wrapWidth() > 0) {
      out += ", \"lines\": [";
      const auto& lines = t.layout().lines;
      for (size_t i = 0; i < lines.size(); ++i) out += (i ? ", " : "") + jsonQuoted(lines[i]);
      out += "]";
    }
  }
  Bounds b = o.contentBounds();
  out += ", \"bounds\": [";
  num(out, b.xMin), out += ", ", num(out, b.yMin), out += ", ", num(out, b.xMax), out += ", ",
      num(out, b.yMax);
  out += "], \"alpha\": ";
  num(out, o.effectiveAlpha());
  // A group's centre says little about where its children stand, so a group is judged by isShown()
  // and not by the centre test used for leaves.
  bool visible = o.kind() == DisplayObject::Kind::Group ? o.isShown() : visibleToScript(o);
  out += visible ? ", \"visible\": true" : ", \"visible\": false";
  out += ", \"rotation\": ", num(out, o.rotation);
  out += ", \"xScale\": ", num(out, o.xScale);
  out += ", \"yScale\": ", num(out, o.yScale);
  out += o.hasTouchListener() ? ", \"listener\": true" : ", \"listener\": false";
  out += o.isHitTestable ? ", \"hitTestable\": true" : ", \"hitTestable\": false";
  if (o.kind() == DisplayObject::Kind::Group) {
    const auto& kids = static_cast<const Group&>(o).children();
    out += ", \"children\": [";
    // Children are written in list order, so among overlapping siblings the last one listed is on
    // top.
    for (size_t i = 0; i < kids.size(); ++i) {
      out += i ? ",\n" : "\n";
      out += pad + "  ";
      node(out, *kids[i], depth + 1);
    }
    // An empty group skips the line break and stays "[]" on one line.
    if (!kids.empty()) out += "\n" + pad;
    out += "]";
  }
  out += "}";
}

}  // namespace

std::string treeDumpJson(Runtime& rt, const DumpFields& fields) {
  Display& d = rt.display;
  const ScreenFit& f = d.fit();
  std::string out = "{\"scene\": " + jsonQuoted(rt.scenes.current()) + ", \"clockMs\": ";
  num(out, rt.clock.millis());
  out += ", \"frame\": " + std::to_string(rt.frameCount());
  // Names are written unchecked, so a caller must avoid the keys used here, such as "frame" or
  // "stage", or the object would hold the same key twice.
  for (const auto& [name, value] : fields) {
    out += ", " + jsonQuoted(name) + ": ";
    // The last branch takes whatever is neither number nor bool as a string, so a new alternative
    // in DumpValue needs a branch here; std::get would throw on it.
    if (const double* v = std::get_if<double>(&value))
      num(out, *v);
    else if (const bool* b = std::get_if<bool>(&value))
      out += *b ? "true" : "false";
    else
      out += jsonQuoted(std::get<std::string>(value));
  }
  out += ",\n\"screen\": {\"width\": " + std::to_string(f.screenW) +
         ", \"height\": " + std::to_string(f.screenH) + ", \"minVisibleX\": ";
  num(out, f.minVisibleX), out += ", \"minVisibleY\": ", num(out, f.minVisibleY);
  out += ", \"maxVisibleX\": ", num(out, f.maxVisibleX),
      out += ", \"maxVisibleY\": ", num(out, f.maxVisibleY);
  out += "},\n\"stage\": ";
  node(out, d.stage(), 0);
  out += ",\n\"system\": ";
  node(out, d.systemLayer(), 0);
  out += "}\n";
  return out;
}

bool writeTreeDump(Runtime& rt, const std::string& path, const DumpFields& fields, std::string* error) {
  std::string why;
  // The error string is touched only on failure, and may be null when the caller needs no reason.
  if (writeWholeFile(path, treeDumpJson(rt, fields), &why)) return true;
  if (error) *error = "could not write " + path + ": " + why;
  return false;
}

}  // namespace eng

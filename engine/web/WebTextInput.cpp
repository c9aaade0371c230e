#include "engine/web/WebTextInput.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/display/Display.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Runtime.h"
#include "engine/widgets/TextField.h"

namespace eng {

namespace {

// The element and what it took since the last frame: Module.nogText.queue holds "t<text>" (text
// typed), "b" (one character deleted), "e" (Enter) and "f" (the player focused it).
EM_JS(void, nog_text_create, (), {
  var input = document.createElement("input");
  input.type = "text";
  input.id = "nog-text";
  input.autocomplete = "off";
  input.autocapitalize = "characters";
  input.spellcheck = false;
  input.enterKeyHint = "go";
  input.setAttribute("aria-label", "Answer");
  input.style.cssText =
      "position:fixed;display:none;margin:0;padding:0 4px;border:0;outline:none;" +
      "box-sizing:border-box;background:transparent;color:transparent;caret-color:transparent;" +
      "z-index:2;touch-action:manipulation";
  var t = Module.nogText = {input : input, queue : [], value : ""};
  // The keys stay with the element: the game's own keyboard handlers would type them twice.
  [ "keydown", "keypress", "keyup" ].forEach(function(k) {
    input.addEventListener(
        k, function(e) {
          e.stopPropagation();
          if (k == "keydown" && (e.key == "Enter" || e.keyCode == 13)) {
            e.preventDefault();
            t.queue.push("e");
          }
        });
  });
  input.addEventListener(
      "focus", function() { t.queue.push("f"); });
  // The element's value is what the player typed: a change becomes characters deleted from its
  // end and text typed there (a keyboard's correction replaces a word that way).
  input.addEventListener(
      "input", function() {
        var was = Array.from(t.value), now = Array.from(input.value), same = 0;
        while (same < was.length && same < now.length && was[same] == now[same]) same++;
        for (var i = same; i < was.length; i++) t.queue.push("b");
        if (same < now.length) t.queue.push("t" + now.slice(same).join(""));
        t.value = input.value;
      });
  document.body.appendChild(input);
});

/// The next thing the element took, or null (the caller frees it).
EM_JS(char*, nog_text_take, (), {
  var t = Module.nogText;
  if (!t.queue.length) return 0;
  var s = t.queue.shift();
  var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});

/// Places the element in CSS pixels (shown: false hides it); `mirrored` shows the text in it.
EM_JS(void, nog_text_place,
      (int shown, double x, double y, double w, double h, double size, int mirrored, const char* font), {
        var input = Module.nogText.input;
        if (!shown) {
          if (document.activeElement == input) input.blur();
          input.style.display = "none";
          return;
        }
        var s = input.style;
        s.display = "block";
        s.left = x + "px", s.top = y + "px", s.width = w + "px", s.height = h + "px";
        s.fontSize = size + "px";
        s.fontFamily = "'" + UTF8ToString(font) + "', sans-serif";
        s.color = mirrored ? "#323232" : "transparent";
        s.background = mirrored ? "#fff" : "transparent";
      });

/// Focus went elsewhere in the game: the keyboard goes and the element starts empty again.
EM_JS(void, nog_text_blur, (), {
  var t = Module.nogText;
  t.input.value = t.value = "";
  if (document.activeElement == t.input) t.input.blur();
});

/// The field's font from the game's assets as a page font named `family`.
/// The field's font from the game's assets as a page font named `family`. A font the browser's
/// checks refuse leaves the element writing in the page's sans-serif, with a line saying so.
EM_JS(void, nog_text_font, (const char* path, const char* family), {
  var file = UTF8ToString(path);
  function refused(e) {
    console.warn("the answer field's element cannot write in " + file + ": " + e);
  }
  try {
    new FontFace(UTF8ToString(family), FS.readFile(file).slice().buffer)
        .load()
        .then(
            function(f) { document.fonts.add(f); }, refused);
  } catch (e) {
    refused(e);
  }
});

EM_JS(double, nog_canvas_css_width, (), { return Module.canvas.getBoundingClientRect().width; });
EM_JS(double, nog_canvas_css_left, (), { return Module.canvas.getBoundingClientRect().left; });
EM_JS(double, nog_canvas_css_top, (), { return Module.canvas.getBoundingClientRect().top; });

/// The top-most field in `g`, or null.
TextField* fieldIn(const Group& g) {
  if (!g.isVisible || g.alpha <= 0) return nullptr;
  for (auto it = g.children().rbegin(); it != g.children().rend(); ++it) {
    if (auto* f = dynamic_cast<TextField*>(it->get()); f && f->isVisible && f->alpha > 0) return f;
    if (auto* sub = dynamic_cast<Group*>(it->get()))
      if (TextField* f = fieldIn(*sub)) return f;
  }
  return nullptr;
}

/// The top-most field on screen, or null.
TextField* shownField(Runtime& rt) {
  if (TextField* f = fieldIn(rt.display.systemLayer())) return f;
  return fieldIn(rt.display.stage());
}

/// True when an alert is open (it takes every touch) or something else that takes touches lies
/// over the field's centre: a tap there is not the field's, and the element must not catch it.
bool covered(Runtime& rt, const TextField& f) {
  if (rt.alerts.isOpen()) return true;
  const Point centre = f.worldMatrix().apply({0, 0});
  for (Group* root : {&rt.display.systemLayer(), &rt.display.stage()}) {
    auto hit = rt.display.hitTest(*root, centre);
    if (!hit) continue;
    for (const DisplayObject* o = hit.get(); o; o = o->parent())
      if (o == &f) return false;
    return true;
  }
  return false;
}

std::string familyOf(const std::string& font) {
  return "nog-" + std::to_string(std::hash<std::string>{}(font));
}

}  // namespace

WebTextInput::WebTextInput(std::function<std::string(const std::string&)> fontFile)
    : fontFile_(std::move(fontFile)) {
  nog_text_create();
}

void WebTextInput::feed(Runtime& rt) {
  while (char* c = nog_text_take()) {
    std::string s(c);
    std::free(c);
    if (s == "e")
      rt.input.key(Key::Enter);
    else if (s == "b")
      rt.input.key(Key::Backspace);
    else if (s[0] == 't')
      rt.input.text(s.substr(1));
    else if (s == "f" && !rt.textInput.active()) {
      // The player tapped the field: the tap the element took is the field's.
      if (TextField* f = shownField(rt)) {
        Point p = f->worldMatrix().apply({0, 0});
        rt.input.touch(Phase::Press, p);
        rt.input.touch(Phase::Release, p);
      }
    }
  }
  follow(rt);
}

void WebTextInput::follow(Runtime& rt) {
  TextField* f = shownField(rt);
  if (f && covered(rt, *f)) f = nullptr;
  const bool active = rt.textInput.active();
  if (focused_ && !active) nog_text_blur();
  focused_ = active;
  if (!f) {
    if (shown_) nog_text_place(0, 0, 0, 0, 0, 0, 0, "");
    shown_ = false;
    return;
  }
  if (font_ != f->textObject().font()) {
    font_ = f->textObject().font();
    nog_text_font(fontFile_(font_).c_str(), familyOf(font_).c_str());
  }
  const Matrix m = f->worldMatrix();
  const double w = f->width(), h = f->height();
  Point corners[] = {m.apply({-w / 2, -h / 2}), m.apply({w / 2, -h / 2}), m.apply({-w / 2, h / 2}),
                     m.apply({w / 2, h / 2})};
  double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Point& c : corners)
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  // Canvas units -> the renderer's pixels -> the page's CSS pixels.
  const ScreenFit& fit = rt.display.fit();
  const double css = nog_canvas_css_width() / std::max(1, rt.display.renderer()->pixelWidth());
  const double left = nog_canvas_css_left(), top = nog_canvas_css_top();
  auto cx = [&](double x) { return left + (fit.offsetX + x * fit.scale) * css; };
  auto cy = [&](double y) { return top + (fit.offsetY + y * fit.scale) * css; };
  const double unit = std::sqrt(std::abs(m.a * m.d - m.b * m.c)) * fit.scale * css;
  const bool mirrored = m.a * m.d - m.b * m.c < 0;
  const Place place{cx(x0),  cy(y0), cx(x1) - cx(x0), cy(y1) - cy(y0), f->textObject().fontSize() * unit,
                    mirrored};
  // Only a change touches the page's layout.
  if (shown_ && place == place_) return;
  place_ = place;
  nog_text_place(1, place.x, place.y, place.w, place.h, place.size, mirrored ? 1 : 0,
                 familyOf(font_).c_str());
  shown_ = true;
}

}  // namespace eng

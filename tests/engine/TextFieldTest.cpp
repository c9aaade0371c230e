/*
 * Drives a one-line text field through the runtime's text input. A press or setFocus makes a field
 * the receiver of rt.textInput; text, backspace and enter sent there then change its string,
 * update its text object and call back. The fixture writes the callbacks to one list, so tests can
 * compare their order, even across two fields. The limit test builds its own runtime around fonts
 * that count laid-out bytes, which measures a keystroke's cost without timing it.
 */
#include "engine/widgets/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestRuntime.h"

namespace eng {
namespace {

// A 180 x 30 field centred on (240, 80).
struct TextFieldFixture : ::testing::Test {
  test::TestRuntime t;
  std::vector<std::string> seen;  // "began", "editing <text>", "submitted <text>", "ended"
  std::shared_ptr<TextField> field;

  TextFieldFixture() { field = make("field"); }
  // Fields made here share one position, so the test with two of them moves the focus by setFocus,
  // not by tapping. Only the "began" and "ended" entries carry the name.
  std::shared_ptr<TextField> make(const std::string& name) {
    auto f = TextField::create(
        t.rt, {.x = 240,
               .y = 80,
               .width = 180,
               .height = 30,
               .fontSize = 20,
               .onBegan = [this, name] { seen.push_back(name + " began"); },
               .onEditing = [this](const std::string& s) { seen.push_back("editing " + s); },
               .onSubmitted = [this](const std::string& s) { seen.push_back("submitted " + s); },
               .onEnded = [this, name] { seen.push_back(name + " ended"); }});
    t.stage().insert(f);
    return f;
  }
};

TEST_F(TextFieldFixture, APressTakesTheKeyboardAndTypingEditsTheText) {
  t.rt.textInput.text("x");  // nobody has focus yet
  EXPECT_EQ(field->text(), "");
  t.tap(240, 80);
  EXPECT_TRUE(field->hasFocus());
  EXPECT_TRUE(t.rt.textInput.active());
  t.rt.textInput.text("Sa");
  t.rt.textInput.text("l\nem");  // one line: the break is dropped
  t.rt.textInput.backspace();
  EXPECT_EQ(field->text(), "Sale");
  EXPECT_EQ(field->textObject().text(), "Sale");
  t.rt.textInput.enter();
  EXPECT_TRUE(field->hasFocus());  // the caller decides when the keyboard goes
  // One text() call makes one "editing" entry however many letters it brings, and the entry holds
  // the whole text after the change.
  EXPECT_EQ(seen, (std::vector<std::string>{"field began", "editing Sa", "editing Salem", "editing Sale",
                                            "submitted Sale"}));
  field->releaseFocus();
  EXPECT_FALSE(t.rt.textInput.active());
  t.rt.textInput.text("zzz");
  EXPECT_EQ(field->text(), "Sale");
  EXPECT_EQ(seen.back(), "field ended");
}

TEST_F(TextFieldFixture, BackspaceRemovesOneWholeCharacter) {
  struct Case {
    const char* typed;
    const char* left;
  };
  // In UTF-8 é takes two bytes, € three and 😀 four, so removing a single byte from "a€" would
  // leave a broken sequence instead of "a". The last row checks that an empty field stays empty.
  const Case cases[] = {
      {"a", ""}, {"Zé", "Z"}, {"a€", "a"}, {"😀x", "😀"}, {"x😀", "x"}, {"", ""},
  };
  field->setFocus();
  for (const Case& c : cases) {
    field->setText(c.typed);
    t.rt.textInput.backspace();
    EXPECT_EQ(field->text(), c.left) << c.typed;
  }
}

TEST_F(TextFieldFixture, TheCaretBlinksWhileFocusedOnly) {
  EXPECT_FALSE(field->caretShown());
  field->setFocus();
  EXPECT_TRUE(field->caretShown());
  // advance runs whole frames until the time has passed, so the caret has flipped by the time it
  // returns.
  t.advance(TextField::kBlinkMs);
  EXPECT_FALSE(field->caretShown());
  t.advance(TextField::kBlinkMs);
  EXPECT_TRUE(field->caretShown());
  field->releaseFocus();
  EXPECT_FALSE(field->caretShown());
  EXPECT_EQ(t.rt.timers.activeCount(), 0u);
}

TEST_F(TextFieldFixture, AnotherFieldTakingFocusEndsTheFirst) {
  field->setFocus();
  auto other = make("other");
  other->setFocus();
  EXPECT_FALSE(field->hasFocus());
  t.rt.textInput.text("q");
  EXPECT_EQ(other->text(), "q");
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(seen, (std::vector<std::string>{"field began", "field ended", "other began", "editing q"}));
}

TEST_F(TextFieldFixture, RemovingTheFieldReleasesTheKeyboardAndStopsTheCaret) {
  t.tap(240, 80);
  ASSERT_TRUE(t.rt.textInput.active());
  field->removeSelf();
  EXPECT_FALSE(t.rt.textInput.active());
  EXPECT_EQ(t.rt.timers.activeCount(), 0u);
  field.reset();
  t.frames(60);
  t.rt.textInput.text("late");  // reaches nobody
  t.rt.textInput.enter();
  // Unlike releaseFocus, removal drops the focus without calling onEnded, so no "field ended" may
  // appear.
  EXPECT_EQ(seen, std::vector<std::string>{"field began"});
}

/// Real fonts, counting the bytes of text laid out.
class CountingFonts final : public Fonts {
 public:
  explicit CountingFonts(Fonts& inner) : inner_(inner) {}
  // A running total; the test takes the difference across a step.
  size_t laidOut = 0;
  void alias(const std::string& n, const std::string& f) override { inner_.alias(n, f); }
  TextLayout layout(const std::string& font, double size, const std::string& text, double wrap) override {
    laidOut += text.size();
    return inner_.layout(font, size, text, wrap);
  }
  Raster rasterize(const std::string& font, double size, const TextLayout& l, Align a, double box,
                   double scale, LineRange lines) override {
    return inner_.rasterize(font, size, l, a, box, scale, lines);
  }

 private:
  Fonts& inner_;
};

TEST(TextFieldLimit, TypingStopsAtTheLimitAndAKeystrokeCostsTheSameAtAnyLength) {
  VirtualClock clock;
  EventLog log{clock};
  log.setQuiet(true);
  TtfFonts ttf{log, NOG_SOURCE_DIR "/assets"};
  CountingFonts fonts{ttf};
  Runtime rt{clock, log, fonts, NOG_SOURCE_DIR "/assets"};
  rt.display.setCanvas(480, 320);
  int edits = 0;
  auto field = TextField::create(
      rt,
      {.x = 240, .y = 80, .width = 180, .height = 20, .fontSize = 20, .onEditing = [&](const std::string&) {
         ++edits;
       }});
  rt.display.stage().insert(field);
  field->setFocus();
  const std::string words = "Spookyville é中🎃 ";  // letters of one to four bytes
  size_t typed = 0;
  // What one keystroke lays out, by how many characters the field held before it.
  std::vector<size_t> cost;
  // Types the next character of `words`, starting over at its end. `typed` is a byte offset, and
  // bytes of the form 10xxxxxx continue a character, so `end` moves past them: 中 starts at byte
  // 14, `end` becomes 17, and its three bytes go in together.
  auto key = [&] {
    const size_t before = fonts.laidOut;
    size_t i = typed % words.size(), end = i + 1;
    while (end < words.size() && (static_cast<unsigned char>(words[end]) & 0xC0) == 0x80) ++end;
    rt.textInput.text(words.substr(i, end - i));
    typed = end % words.size();
    cost.push_back(fonts.laidOut - before);
  };
  const size_t limit = TextFieldOptions{}.maxLength;
  while (field->length() < limit) key();
  EXPECT_EQ(edits, static_cast<int>(limit));
  // Once the text is longer than the field shows, a keystroke lays out no more near the limit
  // than it does at a few fields' length.
  const size_t early = *std::max_element(cost.begin() + 40, cost.begin() + 80);
  const size_t late = *std::max_element(cost.end() - 40, cost.end());
  EXPECT_LE(late, early);
  // The text object holds only the tail of the string, under half of its bytes.
  EXPECT_LT(field->textObject().text().size(), field->text().size() / 2);
  EXPECT_EQ(field->text().substr(field->text().size() - field->textObject().text().size()),
            field->textObject().text());

  // A million more characters, in one go and key by key: refused, without any work.
  const std::string full = field->text();
  const size_t laid = fonts.laidOut;
  rt.textInput.text(std::string(1000000, 'W'));
  for (int i = 0; i < 1000; ++i) rt.textInput.text("W");
  EXPECT_EQ(field->text(), full);
  EXPECT_EQ(field->length(), limit);
  EXPECT_EQ(fonts.laidOut, laid);
  EXPECT_EQ(edits, static_cast<int>(limit));
  // Backspace makes room for exactly one more.
  rt.textInput.backspace();
  // One place is free, so the first W goes in and the second is dropped. `words` has no W, so the
  // byte before the last shows whether both got in.
  rt.textInput.text("WW");
  EXPECT_EQ(field->length(), limit);
  EXPECT_EQ(field->text().back(), 'W');
  EXPECT_NE(field->text()[field->text().size() - 2], 'W');
  field->setText(std::string(1000000, 'x'));
  EXPECT_EQ(field->text(), std::string(limit, 'x'));
}

TEST_F(TextFieldFixture, ALongTextKeepsItsEndInView) {
  field->setFocus();
  field->setText(std::string(60, 'W'));
  const Text& shown = field->textObject();
  Bounds b = shown.contentBounds();
  // The field spans x 150 to 330. A text wider than 180 that started at the left edge would end
  // past 330; instead its right edge must lie above 320 and no further than 330.
  EXPECT_GT(shown.width(), 180);
  EXPECT_LE(b.xMax, 240 + 90);
  EXPECT_GT(b.xMax, 240 + 90 - 10);
}

}  // namespace
}  // namespace eng

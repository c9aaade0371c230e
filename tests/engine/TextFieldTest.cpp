/*
 * Drives a one-line text field through touches and keyboard input, and checks its text, callbacks,
 * focus and caret. The callbacks of all fields append to one list, so the order of calls across
 * fields can be checked. One field holds the focus at a time, and typed text goes to that field or
 * to nobody. The caret blinks on a runtime timer, so it changes only as frames run.
 */
#include "engine/widgets/TextField.h"

#include <gtest/gtest.h>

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
  // The name is captured by value because the callbacks outlive this call. Only "began" and
  // "ended" carry it.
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
  // These characters take one to four bytes in UTF-8 (é two, € three, an emoji four), so dropping
  // a single byte would leave broken text. Backspace on an empty text changes nothing.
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
  t.advance(TextField::kBlinkMs);
  EXPECT_FALSE(field->caretShown());
  t.advance(TextField::kBlinkMs);
  EXPECT_TRUE(field->caretShown());
  field->releaseFocus();
  EXPECT_FALSE(field->caretShown());
  // The blink timer must be cancelled, not just the caret hidden.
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
  // The old holder hears "ended" before the new one hears "began".
  EXPECT_EQ(seen, (std::vector<std::string>{"field began", "field ended", "other began", "editing q"}));
}

TEST_F(TextFieldFixture, RemovingTheFieldReleasesTheKeyboardAndStopsTheCaret) {
  t.tap(240, 80);
  ASSERT_TRUE(t.rt.textInput.active());
  field->removeSelf();
  EXPECT_FALSE(t.rt.textInput.active());
  EXPECT_EQ(t.rt.timers.activeCount(), 0u);
  // Drops the test's own reference too, so the frames below would expose a timer still pointing at
  // the field.
  field.reset();
  t.frames(60);
  t.rt.textInput.text("late");  // reaches nobody
  t.rt.textInput.enter();
  // Removal gives up the focus without an "ended" call.
  EXPECT_EQ(seen, std::vector<std::string>{"field began"});
}

TEST_F(TextFieldFixture, ALongTextKeepsItsEndInView) {
  field->setFocus();
  field->setText(std::string(60, 'W'));
  const Text& shown = field->textObject();
  Bounds b = shown.contentBounds();
  EXPECT_GT(shown.width(), 180);
  // The field's right edge is at 240 + 90 = 330. The text is wider than the field, so it must
  // shift left until its end lies within 10 units of that edge.
  EXPECT_LE(b.xMax, 240 + 90);
  EXPECT_GT(b.xMax, 240 + 90 - 10);
}

}  // namespace
}  // namespace eng

// The pictures a question opens with, loaded ahead while the question before it plays.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../TestGame.h"
#include "engine/display/Image.h"
#include "game/questions/Questions.h"
#include "game/run/QuestionSequence.h"

using nog::test::TestGame;

namespace {

void collectPictures(const eng::DisplayObject& o, const eng::DisplayObject& skip,
                     std::set<std::string>& out) {
  if (&o == &skip) return;
  if (o.kind() == eng::DisplayObject::Kind::Image) out.insert(static_cast<const eng::Image&>(o).file());
  if (o.kind() == eng::DisplayObject::Kind::Group)
    for (const auto& child : static_cast<const eng::Group&>(o).children()) collectPictures(*child, skip, out);
}

}  // namespace

// Each question's list names exactly the pictures its scene holds once shown (the HUD's and the
// background aside):
// a list that misses one leaves its decoding to the change, one that names a picture no longer
// shown loads it for nothing.
TEST(OpeningPictures, EachQuestionListsThePicturesItsSceneOpensWith) {
  for (const nog::QuestionEntry& q : nog::questionTable()) {
    SCOPED_TRACE(nog::QuestionSequence::sceneName(q.number));
    TestGame t;
    t.startRun(q.number);
    auto scene = t.rt.scenes.currentGroup().lock();
    ASSERT_TRUE(scene);
    std::set<std::string> shown;
    collectPictures(*scene, *t.g().HUD, shown);
    shown.erase(t.g().BG_NAME);
    EXPECT_EQ(std::set<std::string>(q.openingPictures.begin(), q.openingPictures.end()), shown);
  }
}

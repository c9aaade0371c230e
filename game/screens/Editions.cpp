/*
 * Holds the table of editions and handles a press on one of them. The banner builds an entry per
 * row and picks the platform's link while building; a press then passes caption and link to
 * tapEdition, which shows an alert or opens the link. The caption is what decides between the two:
 * row 8 and the first coming-soon entry use the same constant, so they keep matching if its
 * wording changes.
 */
#include "game/screens/Editions.h"

#include "engine/services/Analytics.h"
#include "engine/services/System.h"
#include "game/Game.h"
#include "game/content/PictureWords.h"
#include "game/services/SoundManager.h"

namespace nog {

// The icons' pictures carry the captions of PictureWords.h, so the captions come from there.
const std::array<Edition, 8> editions = {{
    {"Edition1Icon.png", content::EDITION_CAPTION_1,
     "https://noggintrap.example.com/editions/christmas/appstore",
     "https://noggintrap.example.com/editions/christmas/googleplay"},
    {"Edition2Icon.png", content::EDITION_CAPTION_2,
     "https://noggintrap.example.com/editions/halloween/appstore",
     "https://noggintrap.example.com/editions/halloween/googleplay"},
    {"Edition3Icon.png", content::EDITION_CAPTION_3,
     "https://noggintrap.example.com/editions/easter/appstore",
     "https://noggintrap.example.com/editions/easter/googleplay"},
    {"Edition4Icon.png", content::EDITION_CAPTION_4,
     "https://noggintrap.example.com/editions/valentine/appstore",
     "https://noggintrap.example.com/editions/valentine/googleplay"},
    {"Edition5Icon.png", content::EDITION_CAPTION_5,
     "https://noggintrap.example.com/editions/harvest/appstore",
     "https://noggintrap.example.com/editions/harvest/googleplay"},
    {"Edition6Icon.png", content::EDITION_CAPTION_6,
     "https://noggintrap.example.com/editions/shamrock/appstore",
     "https://noggintrap.example.com/editions/shamrock/googleplay"},
    {"Edition7Icon.png", content::EDITION_CAPTION_7,
     "https://noggintrap.example.com/editions/newyear/appstore",
     "https://noggintrap.example.com/editions/newyear/googleplay"},
    {"Edition8Icon.png", content::EDITION_CAPTION_8,
     "https://noggintrap.example.com/editions/summer/appstore",
     "https://noggintrap.example.com/editions/summer/googleplay"},
}};

// The second caption is kept for an edition announced before it has a row of its own.
const std::array<const char*, 2> comingSoonCaptions = {content::EDITION_CAPTION_8, "Birthday"};

// Compares the characters, not the pointers, because caption is a std::string. A changed blank or
// letter case is no match, and the press would then open the store link.
bool isComingSoon(const std::string& caption) {
  for (const char* c : comingSoonCaptions)
    if (caption == c) return true;
  return false;
}

const char* editionLink(const Game& g, const Edition& e) {
  return g.ANDROID ? e.androidLink : e.iosLink;
}

// The event and the click come before the branch, so presses on editions that are not out yet are
// recorded too. For those, link goes unused: row 8's store pages are not opened while its caption
// is listed as coming soon.
void tapEdition(Game& g, const std::string& caption, const std::string& link, const char* eventName) {
  g.services.analytics.logEvent(eventName, caption);
  g.soundmanager->playSound();
  if (isComingSoon(caption)) {
    // The caption is placed inside the sentence as it stands. The callback does nothing, since
    // Dismiss is the sole button and no choice has to be handled.
    g.rt.alerts.show("Coming Soon",
                     "The " + caption +
                         " version of The Noggintrap will be out soon!\n\nAllow notifications and we'll tell "
                         "you when it's ready :)",
                     {"Dismiss"}, [](int) {});
    return;
  }
  g.services.system.openUrl(link);
}

eng::GroupPtr OtherThemesBanner::create(Game& g) {
  eng::Display& d = g.display();
  auto banner = d.newGroup();
  banner->name = "otherthemesbanner";

  constexpr double kStep = 46;
  // Centres the row on the banner's origin: eight icons have seven gaps, so the first sits at -46
  // * 7 / 2 = -161 and the last at -161 + 322 = 161. A new row in the table shifts the start by
  // itself.
  const double firstX = -kStep * (editions.size() - 1) / 2;
  for (size_t i = 0; i < editions.size(); ++i) {
    const Edition& e = editions[i];
    auto entry = d.newGroup();
    entry->name = std::string("edition ") + e.caption;
    entry->x = firstX + kStep * i;

    auto icon = d.newImage(e.icon, 42, 42);
    icon->name = std::string("edition icon ") + e.caption;
    // The listener owns copies of both strings but holds g by reference, so g must outlive the
    // banner. The link is settled here, not at the press.
    icon->setTouchListener([&g, titleName = std::string(e.caption),
                            link = std::string(editionLink(g, e))](const eng::TouchEvent& t) {
      if (t.phase == eng::Phase::Press) tapEdition(g, titleName, link, "Themes_Banner_Tap");
    });
    entry->insert(icon);

    // Held by the entry like on the editions scene, but never shown; having no listener and no
    // hit-testing, it lets touches through.
    auto caption = d.newText(e.caption, g.TEXT, 16);
    caption->setFillColor(g.questionColour);
    caption->y = 33;
    caption->alpha = 0;
    entry->insert(caption);

    banner->insert(entry);
  }

  auto heading = d.newText(" Collect them all! - Tap to download", g.TEXT, 20);
  heading->setFillColor(70.0 / 255, 70.0 / 255, 70.0 / 255);
  // Relative to the banner's origin, like the icons: their top edge is at -21, so -43 puts the
  // heading above them.
  heading->x = -5, heading->y = -43;
  heading->name = "banner heading";
  banner->insert(heading);
  return banner;
}

}  // namespace nog

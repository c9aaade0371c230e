// The cross-promotion popup: addresses, launches, limits, the popup itself, and a hostile server.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "TestGame.h"
#include "engine/sdl/SdlImageProbe.h"

#include <zlib.h>
#include "game/services/CrossPromotion.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"

using nog::CrossPromotion;
using nog::test::TempDir;
using nog::test::TestGame;
using nog::test::TestGameOptions;

namespace {

// Drives the cross-promotion popup through whole game launches against a scripted HTTP server,
// plus the PNG probe on its own. A test boots the game on the fixture's data directory, scripts
// the image, link and value answers, advances the clock, then inspects the Stage, the saved
// setting, the log and the opened addresses. Only that data directory carries over between
// launches, and since the popup waits for the second launch, most tests boot once unanswered
// before the launch they examine. The picture builders at the top supply real PNGs as well as
// broken or oversized ones.
constexpr const char* kServer = "http://promo.test";
constexpr const char* kFolder = "http://promo.test/FennwickPromos/NoggintrapHalloween/iOS/";
constexpr const char* kLink = "https://games.example.com/pumpkin";

/// A real PNG of w x h pixels, as a server would send it.
std::string pngBytes(int w, int h) {
  // The picture goes through a file and back, so the bytes are those of a real encoder. One solid
  // colour keeps even 3000 x 2000 pixels small once compressed.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 230, 120, 20, 255));
  TempDir dir;
  std::string path = (dir.path / "p.png").string();
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// Only a signature and a header claiming w x h; a decoder that trusted it would ask for w*h*4 bytes.
std::string pngHeaderOnly(uint32_t w, uint32_t h) {
  // 33 bytes are the 8-byte PNG signature plus the whole IHDR chunk: 4 for its length, 4 for its
  // type, 13 of data and 4 of CRC. The width therefore sits at offset 16 and the height at 20,
  // both big-endian. For 60000 x 60000 the claim amounts to 14.4 GB of pixels.
  std::string s = pngBytes(1, 1).substr(0, 33);
  for (int i = 0; i < 4; ++i) {
    s[16 + i] = char(w >> (24 - 8 * i));
    s[20 + i] = char(h >> (24 - 8 * i));
  }
  return s;
}

/// A valid PNG chunk: length, type, data and CRC.
std::string pngChunk(const char* type, const std::string& data) {
  std::string c;
  const auto n = static_cast<uint32_t>(data.size());
  // PNG stores numbers with the highest byte first; the cast to char keeps just the low 8 bits of
  // each shifted value.
  for (int i = 0; i < 4; ++i) c += char(n >> (24 - 8 * i));
  // The CRC covers the type and the data but not the length, so the two are joined before it is
  // computed. With empty data, as for IEND, the length is 0 and the CRC is that of the type alone.
  std::string body = type + data;
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  c += body;
  for (int i = 0; i < 4; ++i) c += char(crc >> (24 - 8 * i));
  return c;
}

/// A 1 x 1 picture whose well-formed pixel stream inflates to 64 MiB: a small file that a
/// trusting decoder would spend its time inflating.
std::string inflatingBomb() {
  std::string zeros(64 << 20, '\0');
  // compressBound gives the worst-case size for the buffer. compress2 then overwrites n with the
  // size really used, and the resize below cuts off the unused tail, which would otherwise end up
  // inside the IDAT chunk.
  uLongf n = compressBound(static_cast<uLong>(zeros.size()));
  std::string packed(n, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &n, reinterpret_cast<const Bytef*>(zeros.data()),
            static_cast<uLong>(zeros.size()), 9);
  packed.resize(n);
  // The first 33 bytes of a real 1 x 1 picture supply a signature and header with a matching CRC,
  // so nothing before the pixel data gives a decoder a reason to stop.
  return pngBytes(1, 1).substr(0, 33) + pngChunk("IDAT", packed) + pngChunk("IEND", "");
}

// The three answers of one promotion. The defaults make a promotion that can be shown, so a test
// changes just the field it is about.
struct Files {
  std::string image = pngBytes(700, 350);
  std::string link = kLink;
  std::string value = "autumn";
};

/// Launches of the game on one data directory, with the promotion server scripted per launch.
class Promo : public ::testing::Test {
 protected:
  // Outlives every game booted in a test, which is what makes successive boots count as launches
  // of one installation. Table-driven tests swap its path to start each case afresh.
  TempDir data;

  std::unique_ptr<TestGame> boot(TestGameOptions o = {}) {
    o.dataDir = data.path;
    // The caller's hook is copied out before o.configure is replaced, and it runs last, so a test
    // can override the defaults set here, as the address test does with KINDLE.
    auto configure = o.configure;
    o.configure = [configure](nog::BuildOptions& b) {
      b.promoServer = kServer;
      b.KINDLE = false;
      if (configure) configure(b);
    };
    return std::make_unique<TestGame>(o);
  }
  // Call it after boot and before the first frame: the requests go out during boot and their
  // answers arrive on later frames. The addresses are scripted without the timeStamp query that
  // the requests carry.
  static void serve(TestGame& t, const Files& f) {
    t.http.respond(std::string(kFolder) + "image.png", f.image);
    t.http.respond(std::string(kFolder) + "link.txt", f.link);
    t.http.respond(std::string(kFolder) + "value.txt", f.value);
  }
  /// One launch that lets every answer arrive and the popup settle.
  std::unique_ptr<TestGame> launch(const Files& f = {}) {
    auto t = boot();
    serve(*t, f);
    t->advance(500);
    return t;
  }
  /// A second launch whose first one saw nothing of the server.
  std::unique_ptr<TestGame> secondLaunch(const Files& f) {
    // The returned game is a temporary destroyed at the end of this statement, so it has closed
    // before the next launch opens the same data directory.
    boot();
    return launch(f);
  }
  static CrossPromotion& promos(TestGame& t) { return *t.g().promos; }
  static std::string saved(TestGame& t) {
    // The fallback text tells a promotion that was never saved from one saved with some other
    // content.
    return t.g().settings->loadText(nog::keys::SavedFennwickPromo, "(missing)");
  }
  /// The visible promotion picture, loaded from the temporary directory.
  static std::shared_ptr<eng::Image> picture(TestGame& t) {
    // The picture is looked up in this game's own temporary directory, not in the data directory
    // shared between launches. The result is null when no popup is up, which popupShown relies on.
    return t.findImage((t.dir.path / CrossPromotion::kImageFile).string());
  }
  static bool popupShown(TestGame& t) { return picture(t) != nullptr; }
};

// The requests are checked straight after boot, without advancing a frame. All four cases share
// one data directory, so the first is a first launch and the others are later ones, and the same
// three requests are expected each time. KINDLE matters here on Android, where it turns the folder
// from Android to Kindle.
TEST_F(Promo, AddressesCarryPlatformAndTimeStampInOrder) {
  struct Case {
    std::string platform;
    bool kindle;
    std::string segment;
  } cases[] = {{"Linux", false, "iOS"},
               {"iPhone OS", false, "iOS"},
               {"Android", false, "Android"},
               {"Android", true, "Kindle"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform + (c.kindle ? " KINDLE" : ""));
    TestGameOptions o;
    o.platform = c.platform;
    o.wallClock = 1712345678;
    o.configure = [&](nog::BuildOptions& b) { b.KINDLE = c.kindle; };
    auto t = boot(o);
    std::string folder = std::string(kServer) + "/FennwickPromos/NoggintrapHalloween/" + c.segment + "/";
    std::vector<std::string> promoRequests;
    for (const auto& url : t->http.requested())
      if (url.rfind(kServer, 0) == 0) promoRequests.push_back(url);
    EXPECT_EQ(promoRequests, (std::vector<std::string>{folder + "image.png?timeStamp=1712345678",
                                                       folder + "link.txt?timeStamp=1712345678",
                                                       folder + "value.txt?timeStamp=1712345678"}));
  }
}

// The identity of a promotion is its link followed by its value, saved once it has been shown. The
// first launch must save nothing, or the second would take the promotion for one already seen.
// Each block ends its game before the next one opens the data directory.
TEST_F(Promo, ShownOncePerPromotionFromTheSecondLaunch) {
  Files f;
  {
    auto first = launch(f);
    EXPECT_FALSE(popupShown(*first));
    EXPECT_TRUE(first->events("promo").empty());
    EXPECT_EQ(saved(*first), "(missing)");
  }
  {
    auto second = launch(f);
    EXPECT_TRUE(popupShown(*second));
    EXPECT_EQ(second->events("promo"), std::vector<std::string>{"shown " + f.link + f.value});
    EXPECT_EQ(saved(*second), f.link + f.value);
  }
  {
    auto third = launch(f);
    EXPECT_FALSE(popupShown(*third));
    EXPECT_TRUE(third->events("promo").empty());
  }
  // Changing the value alone is enough to make a new identity, though the link and the picture
  // stay the same.
  f.value = "winter";
  {
    auto fourth = launch(f);
    EXPECT_TRUE(popupShown(*fourth));
    EXPECT_EQ(saved(*fourth), f.link + f.value);
  }
}

TEST_F(Promo, AnswersInAnyOrderShowOnceTheLastArrives) {
  boot();
  auto t = boot();
  serve(*t, {});
  // With the image held back, the two texts arrive alone. A missing answer must count as pending,
  // not as an error, so errorFlag stays false until the image is released.
  t->http.hold(std::string(kFolder) + "image.png");
  t->advance(200);
  EXPECT_FALSE(popupShown(*t));
  EXPECT_FALSE(promos(*t).errorFlag());
  t->http.release(std::string(kFolder) + "image.png");
  t->advance(500);
  EXPECT_TRUE(popupShown(*t));
  EXPECT_EQ(t->events("promo").size(), 1u);
}

TEST_F(Promo, PopupLayoutFadesAndSlide) {
  auto t = secondLaunch({});
  nog::Game& g = t->g();
  auto img = picture(*t);
  ASSERT_TRUE(img);
  EXPECT_DOUBLE_EQ(img->width(), 200);  // 700 x 350 pixels at 1/3.5
  EXPECT_DOUBLE_EQ(img->height(), 100);
  EXPECT_DOUBLE_EQ(img->x, g.WIDTH / 2);
  EXPECT_DOUBLE_EQ(img->y, g.HEIGHT / 2);
  auto no = t->findImage("FennwickPromo_no.png");
  auto yes = t->findImage("FennwickPromo_yes.png");
  ASSERT_TRUE(no && yes);
  // The canvas centre is (240, 160) and the picture is 200 x 100, so its left edge is at 140, its
  // right edge at 340 and its bottom at 210. The button centres lie 20 inside those edges: x 160
  // and 320, y 190.
  EXPECT_DOUBLE_EQ(no->x, 240 - 100 + 20);
  EXPECT_DOUBLE_EQ(yes->x, 240 + 100 - 20);
  EXPECT_DOUBLE_EQ(no->y, 160 + 50 - 20);
  EXPECT_DOUBLE_EQ(yes->y, 160 + 50 - 20);
  EXPECT_DOUBLE_EQ(no->width(), 32);
  EXPECT_DOUBLE_EQ(no->alpha, 1);
  EXPECT_DOUBLE_EQ(yes->alpha, 1);
  // The dimmer is the object under the picture, over everything else on the Stage.
  auto& kids = g.stage().children();
  ASSERT_GE(kids.size(), 4u);
  // The popup adds its parts in the order dimmer, picture, no, yes, so the dimmer is fourth from
  // the end. Its extra 10 units, centred, reach 5 past each visible edge.
  const auto& dimmer = kids[kids.size() - 4];
  EXPECT_EQ(dimmer->name, "promo dimmer");
  EXPECT_DOUBLE_EQ(dimmer->alpha, 0.7);
  EXPECT_DOUBLE_EQ(dimmer->width(), g.maxVisibleX - g.minVisibleX + 10);
  EXPECT_DOUBLE_EQ(dimmer->height(), g.maxVisibleY - g.minVisibleY + 10);
  EXPECT_DOUBLE_EQ(dimmer->x, 240);
  EXPECT_DOUBLE_EQ(dimmer->y, 160);
  EXPECT_EQ(kids.back().get(), yes.get());
}

TEST_F(Promo, PopupStartsBelowTheScreenAndSlidesUp) {
  boot();
  // On this screen the visible area extends below the canvas, so maxVisibleY is greater than
  // HEIGHT. A slide that began at the canvas edge would already show in the lower bar.
  auto t = boot({.screenW = 960, .screenH = 720});  // taller than the canvas: bars above and below
  serve(*t, {});
  t->frame();  // all three answers arrive on this frame
  ASSERT_TRUE(promos(*t).isShowing());
  nog::Game& g = t->g();
  std::shared_ptr<eng::DisplayObject> img, no, dimmer;
  for (const auto& c : g.stage().children()) {
    if (c->name == "promo picture") img = c;
    if (c->name == "promo no") no = c;
    if (c->name == "promo dimmer") dimmer = c;
  }
  ASSERT_TRUE(img && no && dimmer);
  // 50 is half the picture's height, so its top edge starts exactly on the bottom edge of the
  // visible area.
  EXPECT_NEAR(img->y, g.maxVisibleY + 50, 1e-9);
  EXPECT_DOUBLE_EQ(no->alpha, 0);
  EXPECT_DOUBLE_EQ(dimmer->alpha, 0);
  t->advance(150);
  EXPECT_GT(img->y, g.HEIGHT / 2);
  EXPECT_LT(img->y, g.maxVisibleY);
  EXPECT_GT(dimmer->alpha, 0);
  EXPECT_DOUBLE_EQ(no->alpha, 0);  // the buttons wait for the slide
  t->advance(300);
  EXPECT_DOUBLE_EQ(img->y, g.HEIGHT / 2);
  EXPECT_DOUBLE_EQ(no->alpha, 1);
}

TEST_F(Promo, PressesOnThePopup) {
  struct Case {
    const char* what;
    std::string press;  // image whose centre is pressed, or "" for a corner of the dimmer
    bool opens;
    bool closes;
  } cases[] = {{"yes-button", "FennwickPromo_yes.png", true, true},
               {"picture", "picture", true, true},
               {"no-button", "FennwickPromo_no.png", false, true},
               {"dimmer", "", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir fresh;
    // Without a new directory the second case would find the promotion already saved and show no
    // popup. The swap back at the end returns each path to its owner, and since fresh is declared
    // before t, the game is destroyed before fresh is.
    data.path.swap(fresh.path);  // every case from a fresh second launch
    auto t = secondLaunch({});
    size_t sounds = t->events("sound").size();
    std::string scene = t->rt.scenes.current();
    // The point (30, 30) is clear of the picture, which spans x 140 to 340 and y 110 to 210, so
    // the press lands on the dimmer. It must be swallowed there: the popup stays and the scene
    // beneath does not react.
    double x = 30, y = 30;
    if (!c.press.empty()) {
      auto target = c.press == "picture" ? picture(*t) : t->findImage(c.press);
      ASSERT_TRUE(target);
      x = target->contentBounds().centerX(), y = target->contentBounds().centerY();
    }
    t->tap(x, y);
    EXPECT_EQ(t->system.opened(), c.opens ? std::vector<std::string>{kLink} : std::vector<std::string>{});
    EXPECT_EQ(promos(*t).isShowing(), !c.closes);
    EXPECT_EQ(popupShown(*t), !c.closes);
    EXPECT_FALSE(t->findImage("FennwickPromo_no.png") && c.closes);
    EXPECT_EQ(t->events("sound").size(), sounds);  // the popup is silent
    EXPECT_EQ(t->rt.scenes.current(), scene);      // nothing beneath was touched
    data.path.swap(fresh.path);
  }
}

TEST_F(Promo, StaysOnTopWhileScenesChange) {
  auto t = secondLaunch({});
  t->addStandInScene("menu");
  t->g().gotoScene("menu", eng::SceneEffect::SlideFromLeft);
  // Long enough for the scene change to finish; the popup's last button must still be the topmost
  // child of the Stage afterwards.
  t->advance(500);
  EXPECT_EQ(t->rt.scenes.current(), "menu");
  auto& kids = t->g().stage().children();
  EXPECT_EQ(kids.back()->name, "promo yes");
  EXPECT_TRUE(popupShown(*t));
}

TEST_F(Promo, TextLimitsAreTwoHundredBytes) {
  // kLink has 33 bytes, so with the question mark 166 letters are added: 33 + 1 + 166 = 200.
  std::string link200 = std::string(kLink) + "?" + std::string(200 - std::string(kLink).size() - 1, 'a');
  ASSERT_EQ(link200.size(), 200u);
  struct Case {
    const char* what;
    std::string link, value;
    bool shown;
  } cases[] = {
      {"link of 200 bytes", link200, "v", true},
      {"link of 201 bytes", link200 + "a", "v", false},
      {"value of 200 bytes", kLink, std::string(200, 'v'), true},
      {"value of 201 bytes", kLink, std::string(201, 'v'), false},
  };
  // The limit applies to each text by itself and includes 200. A 200-byte value with the 33-byte
  // link is still accepted, and the saved identity is then 233 bytes long.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir fresh;
    data.path.swap(fresh.path);
    Files f;
    f.link = c.link, f.value = c.value;
    auto t = secondLaunch(f);
    EXPECT_EQ(popupShown(*t), c.shown);
    EXPECT_EQ(promos(*t).errorFlag(), !c.shown);
    EXPECT_EQ(saved(*t), c.shown ? c.link + c.value : "(missing)");
    if (c.shown) {
      t->tap(picture(*t)->x, picture(*t)->y);
      EXPECT_EQ(t->system.opened(), std::vector<std::string>{c.link});
    }
    data.path.swap(fresh.path);
  }
}

// The accepted case mixes sequences of two, three and four bytes, so the check cannot simply
// refuse everything beyond ASCII. Each refused case breaks a different rule of UTF-8 or puts the
// fault in the other text, and must leave nothing saved.
TEST_F(Promo, TextsThatAreNotUtf8AreRefused) {
  const std::string path = "https://games.example.com/";
  struct Case {
    const char* what;
    std::string link, value;
    bool shown;
  } cases[] = {
      {"letters of other scripts in the link and the value",
       path + "?q=k\xc3\xbcrbis\xe2\x82\xac\xf0\x9f\x8e\x83", "\xe3\x81\x8a\xe5\x8c\x96\xe3\x81\x91", true},
      {"a Latin-1 byte in the link", path + "k\xfcrbis", "v", false},
      {"a continuation byte alone", path + "\x80", "v", false},
      {"a sequence cut at the end", path + "\xe2\x82", "v", false},
      {"an overlong slash", path + "\xc0\xaf", "v", false},
      {"a surrogate", path + "\xed\xa0\x80", "v", false},
      {"beyond U+10FFFF", path + "\xf4\x90\x80\x80", "v", false},
      {"a Latin-1 byte in the value", kLink, "k\xfcrbis", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir fresh;
    data.path.swap(fresh.path);
    Files f;
    f.link = c.link, f.value = c.value;
    auto t = secondLaunch(f);
    EXPECT_EQ(popupShown(*t), c.shown);
    EXPECT_EQ(saved(*t), c.shown ? c.link + c.value : "(missing)");
    EXPECT_EQ(t->log.logged("is not valid UTF-8"), !c.shown);
    data.path.swap(fresh.path);
  }
}

TEST_F(Promo, FailedTransfersKeepThePopupAway) {
  for (const char* file : {"image.png", "link.txt", "value.txt"}) {
    for (bool asStatus : {false, true}) {
      SCOPED_TRACE(std::string(file) + (asStatus ? " answered 404" : " transfer failed"));
      TempDir fresh;
      data.path.swap(fresh.path);
      boot();
      auto t = boot();
      // All three files are scripted as good first, then one is replaced, so the failure under
      // test is the only one. The 404 arrives with a body, which means the status has to be looked
      // at and not just whether bytes came.
      serve(*t, {});
      std::string url = std::string(kFolder) + file;
      if (asStatus)
        t->http.respond(url, "<html>Not Found</html>", 404);
      else
        t->http.fail(url);
      t->advance(500);
      EXPECT_FALSE(popupShown(*t));
      EXPECT_TRUE(promos(*t).errorFlag());
      // Nothing is saved on failure, so the promotion is not marked as seen.
      EXPECT_EQ(saved(*t), "(missing)");
      EXPECT_TRUE(t->log.logged("promotion:"));
      data.path.swap(fresh.path);
    }
  }
}

TEST_F(Promo, LinksThatAreNotWebAddressesAreNeverShownNorOpened) {
  // Having http somewhere in the text is not enough, as the second entry shows, and neither is a
  // proper beginning: the sixth starts like a web address but carries an escape byte.
  for (std::string link :
       {"file:///etc/passwd", "-oProxyCommand=evil http://x.test/", "javascript:alert(1)",
        "games.example.com/pumpkin", "", "http://a.test/\x1b[2J", "ftp://games.example.com/"}) {
    SCOPED_TRACE(link);
    TempDir fresh;
    data.path.swap(fresh.path);
    Files f;
    f.link = link;
    auto t = secondLaunch(f);
    EXPECT_FALSE(popupShown(*t));
    EXPECT_EQ(saved(*t), "(missing)");
    EXPECT_TRUE(t->system.opened().empty());
    EXPECT_TRUE(t->log.logged("is not an http or https address"));
    // The refusal is logged, yet the raw escape byte must not reach the log, where a terminal
    // showing it would obey it as a control sequence.
    for (const auto& line : t->log.lines()) EXPECT_EQ(line.find('\x1b'), std::string::npos);
    data.path.swap(fresh.path);
  }
}

TEST_F(Promo, LinkFileWithLineBreakOpensTheAddressInside) {
  Files f;
  // The line break is dropped when the address is opened but kept in the saved identity, so
  // trimming must not happen before the identity is built.
  f.link = std::string(kLink) + "\r\n";
  auto t = secondLaunch(f);
  ASSERT_TRUE(popupShown(*t));
  EXPECT_EQ(saved(*t), f.link + f.value);  // the identity is the bodies as sent
  auto yes = t->findImage("FennwickPromo_yes.png");
  t->tap(yes->x, yes->y);
  EXPECT_EQ(t->system.opened(), std::vector<std::string>{kLink});
}

TEST_F(Promo, PicturesThatCannotBeShownWholeAreNotShownAtAll) {
  // The corrupt case below keeps 41 bytes of this picture (33 of signature and header, then 8 for
  // the next chunk's length and type) and the final 12 of IEND. The 53 kept bytes are subtracted
  // from the filler, so the file keeps its size and only what lies between is damaged.
  std::string good = pngBytes(40, 30);
  struct Case {
    const char* what;
    std::string image;
    bool shown;
  } cases[] = {
      {"an HTML page", "<html><body>Not Found</body></html>", false},
      {"empty", "", false},
      {"truncated", good.substr(0, good.size() / 2), false},
      {"corrupt pixel data",
       good.substr(0, 41) + std::string(good.size() - 53, '\x55') + good.substr(good.size() - 12), false},
      {"a header claiming 60000 x 60000", pngHeaderOnly(60000, 60000), false},
      {"1 x 1 over pixel data that would inflate far beyond it", inflatingBomb(), false},
      {"4097 pixels wide", pngBytes(4097, 2), false},
      {"4096 pixels wide", pngBytes(4096, 2), true},
      {"a JPEG named image.png", std::string("\xff\xd8\xff\xe0", 4) + std::string(200, 'j'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir fresh;
    data.path.swap(fresh.path);
    Files f;
    f.image = c.image;
    auto t = secondLaunch(f);
    EXPECT_EQ(promos(*t).isShowing(), c.shown);
    EXPECT_EQ(saved(*t), c.shown ? f.link + f.value : "(missing)");
    // Whole or nothing: no dimmer or button is left without its picture.
    bool anyPart = false;
    // Every part of the popup has a name beginning with promo, so this also catches a part left
    // behind when the picture itself failed to load.
    for (const auto& k : t->g().stage().children()) anyPart |= k->name.rfind("promo", 0) == 0;
    EXPECT_EQ(anyPart, c.shown);
    data.path.swap(fresh.path);
  }
}

TEST_F(Promo, APictureLargerThanTheScreenIsFittedInsideItWithBothButtonsOnIt) {
  Files f;
  // At the usual 1/3.5 this would be about 857 x 571, far more than the 480 x 320 canvas, so it
  // has to be scaled down further. The buttons are placed from the picture's edges and would leave
  // the screen with it.
  f.image = pngBytes(3000, 2000);
  auto t = secondLaunch(f);
  ASSERT_TRUE(promos(*t).isShowing());
  t->advance(600);
  nog::Game& g = t->g();
  for (const char* name : {"promo picture", "promo no", "promo yes"}) {
    SCOPED_TRACE(name);
    std::shared_ptr<eng::DisplayObject> part;
    for (const auto& k : g.stage().children())
      if (k->name == name) part = k;
    ASSERT_TRUE(part);
    eng::Bounds b = part->contentBounds();
    EXPECT_GE(b.xMin, g.minVisibleX);
    EXPECT_LE(b.xMax, g.maxVisibleX);
    EXPECT_GE(b.yMin, g.minVisibleY);
    EXPECT_LE(b.yMax, g.maxVisibleY);
  }
  auto p = picture(*t);
  EXPECT_NEAR(p->width() / p->height(), 1.5, 1e-6);  // the picture keeps its shape
}

TEST_F(Promo, CheckSpecificFileHandsBackBodyOrNothing) {
  auto t = boot();
  t->http.respond("http://check.test/ok", "hello");
  t->http.fail("http://check.test/down");
  std::vector<std::optional<std::string>> got;
  // The callbacks run on a later frame, here both on the one below, in the order of the calls.
  // Failure is handed over as nullopt, which keeps it distinct from a body that is empty.
  promos(*t).checkSpecificFile("http://check.test/ok",
                               [&](std::optional<std::string> b) { got.push_back(b); });
  promos(*t).checkSpecificFile("http://check.test/down",
                               [&](std::optional<std::string> b) { got.push_back(b); });
  t->frame();
  EXPECT_EQ(got, (std::vector<std::optional<std::string>>{"hello", std::nullopt}));
}

TEST(ImageProbe, DecodesWholePngsWithinTheLimitOnly) {
  TempDir dir;
  auto write = [&](const std::string& bytes) {
    std::string p = (dir.path / "x.png").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the probe opens the path. Each call overwrites the same file.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    return p;
  };
  eng::SdlImageProbe probe;
  auto size = probe.probePng(write(pngBytes(33, 17)), 4096);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 33);
  EXPECT_EQ(size->height, 17);
  // The same valid picture is refused once the limit is 32, because its width of 33 exceeds it
  // even though its height of 17 does not.
  EXPECT_FALSE(probe.probePng(write(pngBytes(33, 17)), 32));
  EXPECT_FALSE(probe.probePng((dir.path / "missing.png").string(), 4096));
  // Nobody writes to it: opening it to read would wait for ever.
  ASSERT_EQ(mkfifo((dir.path / "fifo.png").c_str(), 0600), 0);
  // Returning at all is part of what is tested here: the probe has to turn down something that is
  // not a regular file without blocking on it.
  EXPECT_FALSE(probe.probePng((dir.path / "fifo.png").string(), 4096));
}

}  // namespace

#include "game/Game.h"

#include "BuildConfig.h"
#include "engine/services/Analytics.h"
#include "engine/services/System.h"
#include "game/SceneList.h"
#include "game/effects/RainbowScreen.h"
#include "game/effects/Shake.h"
#include "game/kit/Pop.h"
#include "game/questions/Questions.h"
#include "game/run/QuestionSequence.h"
#include "game/run/Ranks.h"
#include "game/run/Run.h"
#include "game/services/CrossPromotion.h"
#include "game/services/GameNetworkSession.h"
#include "game/services/SoundManager.h"
#include "game/shell/Hud.h"
#include "game/shell/SecondChanceOverlay.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"

namespace nog {

BuildOptions BuildOptions::fromBuild() {
  return BuildOptions{build::KINDLE,
                      build::SIMULATOR,
                      build::testingMode,
                      build::analyticsKeyAndroid,
                      build::analyticsKeyOther,
                      build::pushAppId,
                      build::pushSenderNumber,
                      build::storeUrl,
                      build::reviewUrl,
                      build::socialUrl1,
                      build::socialUrl2,
                      build::moreGamesUrl,
                      build::promoServer,
                      build::gameNetworkPrefix};
}

Game::Game(eng::Runtime& runtime, Services s, BuildOptions options, Environment e)
    : rt(runtime), services(s), env(std::move(e)), config(std::move(options)) {
  startUp();
}

Game::~Game() = default;

void Game::startUp() {
  // Scenes are only registered here; the group that shows them goes onto the Stage further down.
  registerScenes(*this);
  if (env.startAllowed && !env.startAllowed(rt.scenes.names())) return;
  // The canvas every scene lays out on, letterboxed onto whatever screen there is.
  rt.display.setCanvas(WIDTH, HEIGHT);
  const eng::ScreenFit& fit = rt.display.fit();
  minVisibleX = fit.minVisibleX, minVisibleY = fit.minVisibleY;
  maxVisibleX = fit.maxVisibleX, maxVisibleY = fit.maxVisibleY;
  TEXT = "Action Man";
  // The one font of the game, on every platform: the name and the Android file name alike.
  rt.display.fonts().alias(TEXT, "Action_Man_Bold.ttf");
  settings = std::make_unique<Settings>(env.dataDir, rt.log);
  // The store tries once a frame what another process kept it from saving or reading.
  rt.addPoller([this] { settings->poll(); });
  // A store held at launch is read later: the switch then takes the stored state (or the player's
  // own choice, made since).
  settings->whenLoaded([this] { reduceFlashing_ = settings->loadNumber(keys::ReduceFlashing, 0) == 1; });
  BG_NAME = "Background.png", BG_WIDTH = 570, BG_HEIGHT = 380;
  ANDROID = env.platformName == "Android";
  if (ANDROID) TEXT = "Action_Man_Bold.ttf";
  rt.display.setDefaultFont(TEXT);
  services.analytics.init(ANDROID ? config.analyticsKeyAndroid : config.analyticsKeyOther);
  // The background lies on the Stage beneath every scene and is never removed. A window wider or
  // taller than it (however it is resized) shows, beyond it, the picture's own edge drawn out to
  // the screen's edges: its outermost columns sideways, its top and bottom rows up and down, its
  // corner texels into the corners. Nothing of the picture's content repeats there, so no copy of
  // what a puzzle points at (the small tombstone at the left edge, the moon) shows beside it.
  // What lies off the screen costs nothing to draw.
  auto backdrop = rt.display.newGroup();
  backdrop->name = "stage background";
  constexpr double kReach = 2000;  // beyond the picture, on every side
  constexpr float kEdge = 0.002f;  // the picture's edge texels, in texture units
  constexpr double kOverlap = 1;   // margins reach under the picture: no pixel gap between them
  for (int row = -1; row <= 1; ++row)
    for (int col = -1; col <= 1; ++col) {
      if (!row && !col) continue;
      auto margin = rt.display.newImage(BG_NAME, col ? kReach : BG_WIDTH, row ? kReach : BG_HEIGHT);
      margin->name = "stage background margin";
      margin->setTextureRect(col > 0 ? 1 - kEdge : 0, row > 0 ? 1 - kEdge : 0, col < 0 ? kEdge : 1,
                             row < 0 ? kEdge : 1);
      // Flipped, the edge texels meet the picture's edge.
      margin->xScale = col ? -1 : 1, margin->yScale = row ? -1 : 1;
      margin->x = WIDTH / 2 + col * ((BG_WIDTH + kReach) / 2 - kOverlap);
      margin->y = HEIGHT / 2 + row * ((BG_HEIGHT + kReach) / 2 - kOverlap);
      backdrop->insert(margin);
    }
  auto bg = rt.display.newImage(BG_NAME, BG_WIDTH, BG_HEIGHT);
  bg->x = WIDTH / 2, bg->y = HEIGHT / 2;
  backdrop->insert(bg);
  stage().insert(backdrop);
  // Notifications that arrive are ignored.
  services.push.init(config.pushAppId, config.pushSenderNumber, [](const std::string&) {});
  services.push.clearNotifications();
  goingToAnswersFrom = "menu";
  wantsMirrorMode = false;
  alreadyFlippedGameOver = false;
  bombXPosition = maxVisibleX - 40, bombYPosition = minVisibleY + 90;
  // The widget kit is part of the runtime; the sound manager and the question widgets are the game's.
  soundmanager = std::make_unique<SoundManager>(services.audio, rt.log, env.assetRoot,
                                                [this] { return shouldPlaySounds.value_or(false); });
  shakenew = std::make_unique<Shake>(*this);
  rainbowscreen = std::make_unique<RainbowScreen>(*this);
  pop = std::make_unique<Pop>(*this);
  menubtnXOffset = 0, menubtnYOffset = ANDROID ? -3 : 0;
  seedRandom();
  // The question and button look.
  questionTitlePosition = minVisibleY + 18;
  questionTextSize = 20;
  questionColour = eng::Color::grey(50.0 / 255);
  btnTextColorUp = eng::Color::grey(1);
  btnTextColorDown = eng::Color::grey(50.0 / 255);
  singleButtonW = 164, singleButtonH = 57;
  rt.display.setDefaultFill(eng::Color::grey(70.0 / 255));
  // The run clock starts stopped, its reference time now.
  hud = std::make_unique<Hud>(*this);
  // init stores PlayerRank on the very first launch.
  rankmanager = std::make_unique<Ranks>(*settings, rt.log);
  run = std::make_unique<Run>(*this);
  questionmanager = std::make_unique<QuestionSequence>(*this);
  questionmanager->setQuestions(questionTable());
  questionmanager->init();
  run->resetData();
  // The second-chance overlay is built when it opens (SecondChanceOverlay); the runtime's error guard
  // already wraps every callback. The HUD is built once and stays hidden until a run starts.
  hud->build();
  HUD = hud->group();
  run->setView(hud.get());
  hud->hideHUD();
  promos = std::make_unique<CrossPromotion>(*this, "NoggintrapHalloween", services.images);
  promos->show();
  gnmanager = std::make_unique<GameNetworkSession>(*this);
  gnmanager->init();
  // Scenes live in a group above everything created so far.
  stage().insert(rt.scenes.view());
  settings->update(keys::AppLaunchCount, [](const Value& launches) {
    return Value((launches.isNumber() ? launches.number() : 0) + 1);
  });
  gotoScene("soundsscreen");
  // For the tilt and shake questions.
  rt.motion.setIntervalHz(60);
  services.system.hideStatusBar();
}

void Game::setReduceFlashing(bool on) {
  reduceFlashing_ = on;
  settings->saveVar(keys::ReduceFlashing, on ? 1 : 0);
}

int Game::mRand(int m, int n) {
  if (n < m) std::swap(m, n);
  return std::uniform_int_distribution<int>(m, n)(rng_);
}

double Game::mRand() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
}

void Game::seedRandom() {
  rng_.seed(static_cast<std::mt19937::result_type>(rt.clock.wallSeconds()));
}

bool Game::gotoScene(const std::string& name, eng::SceneEffect effect) {
  return rt.scenes.gotoScene(name, effect);
}

void Game::doMirrorMode() {
  if (!wantsMirrorMode) return;
  stage().xScale = -1;
  stage().x = WIDTH;
}

}  // namespace nog

#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace eng {
class Audio;
class Http;
class System;
class WebView;
class Analytics;
class Push;
class GameNetwork;
class ImageProbe;
}  // namespace eng

namespace nog {

class Settings;
class SoundManager;
class Run;
class QuestionSequence;
class Ranks;
class Hud;
class Shake;
class RainbowScreen;
class Pop;
class LiveScene;
class GameNetworkSession;
class CrossPromotion;

/// The platform services the game runs on; main picks the implementations (real or recording).
struct Services {
  eng::Audio& audio;
  eng::Http& http;
  eng::System& system;
  eng::WebView& webView;
  eng::Analytics& analytics;
  eng::Push& push;
  eng::GameNetwork& network;
  eng::ImageProbe& images;  ///< checks downloaded pictures before they are shown
};

/// Build options and configured values. Defaults come from the generated build configuration;
/// tests construct a Game with other values.
struct BuildOptions {
  bool KINDLE;
  bool SIMULATOR;
  bool testingMode;
  std::string analyticsKeyAndroid, analyticsKeyOther;
  std::string pushAppId, pushSenderNumber;
  std::string storeUrl, reviewUrl, socialUrl1, socialUrl2, moreGamesUrl;
  std::string promoServer;
  std::string gameNetworkPrefix;
  static BuildOptions fromBuild();
};

/// Where the game keeps its files and which platform it believes it runs on.
struct Environment {
  std::string dataDir;                 ///< settings.db, analytics.log
  std::string assetRoot;               ///< images, sounds and the font
  std::string platformName = "Linux";  ///< "Android", "iPhone OS" or "Linux"
  /// Asked with the names of every scene before start-up does anything else; false ends start-up
  /// there (a launch asked for a scene that does not exist): nothing is built, opened or stored,
  /// and the Game may only be destroyed. Unset: every launch starts.
  std::function<bool(const std::vector<std::string>& sceneNames)> startAllowed;
};

/// The game context: every game-wide constant, flag and module, created once by start-up and
/// handed to every scene. Nothing in the game lives outside it.
class Game {
 public:
  /// Runs the start-up sequence, ending on the change to the sound choice.
  Game(eng::Runtime& rt, Services services, BuildOptions options, Environment env);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  eng::Runtime& rt;
  Services services;
  Environment env;

  // Layout of the canvas (the runtime is given its size at start-up) and the physical screen.
  double WIDTH = 480, HEIGHT = 320;
  double minVisibleX = 0, minVisibleY = 0, maxVisibleX = 480, maxVisibleY = 320;
  std::string TEXT;
  bool ANDROID = false;
  std::string BG_NAME;
  double BG_WIDTH = 0, BG_HEIGHT = 0;

  /// Build options (KINDLE, SIMULATOR, testingMode, the addresses and keys).
  BuildOptions config;

  // Question and button look.
  double questionTitlePosition = 0;
  double questionTextSize = 20;
  eng::Color questionColour = eng::Color::grey(50.0 / 255);    ///< question titles
  eng::Color btnTextColorUp = eng::Color::grey(1);             ///< button labels at rest
  eng::Color btnTextColorDown = eng::Color::grey(50.0 / 255);  ///< button labels while pressed
  double singleButtonW = 0, singleButtonH = 0;
  double menubtnXOffset = 0, menubtnYOffset = 0;
  double bombXPosition = 0, bombYPosition = 0;

  // Flags.
  std::string goingToAnswersFrom;
  bool wantsMirrorMode = false;
  bool alreadyFlippedGameOver = false;
  std::optional<std::string> goingToMoreThemesFrom;
  std::optional<bool> shouldPlaySounds;
  /// Written by one question, read by a later one: a whole number 1 to 6.
  int trickOrTreat = 0;

  /// The player's "Reduce flashing" setting. While it is true the screen effects play gently:
  /// no full-screen white flash, and no full-screen change of brightness more often than three
  /// times a second (the bomb's flash, the lost-life flash, the rainbow's colour changes and any
  /// flickering light ask this each time they act; see game/effects/Gentle.h). Read from the
  /// store (`ReduceFlashing`) at start-up: off on a fresh store and for any value but 1.
  bool reduceFlashing() const { return reduceFlashing_; }
  /// Turns "Reduce flashing" on or off and stores it; effects already running follow at once.
  void setReduceFlashing(bool on);

  /// A whole number from m to n, both included.
  int mRand(int m, int n);
  /// A whole number from 1 to n.
  int mRand(int n) { return mRand(1, n); }
  /// A fraction in [0, 1).
  double mRand();
  /// Seeds the one generator with the wall clock in whole seconds.
  void seedRandom();

  // Modules.
  std::unique_ptr<Settings> settings;
  std::unique_ptr<SoundManager> soundmanager;
  std::unique_ptr<Ranks> rankmanager;
  std::unique_ptr<Run> run;
  std::unique_ptr<QuestionSequence> questionmanager;
  /// One shake at a time, for the whole game.
  std::unique_ptr<Shake> shakenew;
  /// The one rainbow overlay of the game.
  std::unique_ptr<RainbowScreen> rainbowscreen;
  /// The pops of the question widgets and the screens.
  std::unique_ptr<Pop> pop;
  /// The live side of the question scene built last.
  std::shared_ptr<LiveScene> shownQuestion;
  std::unique_ptr<Hud> hud;
  std::unique_ptr<GameNetworkSession> gnmanager;
  std::unique_ptr<CrossPromotion> promos;

  /// The HUD group, which every scene inserts as its last child.
  eng::GroupPtr HUD;

  /// Flips the Stage left to right when the run is mirrored (wantsMirrorMode); each question
  /// scene asks for it once it is built.
  void doMirrorMode();

  /// Scene changes by name (unknown names are logged and ignored).
  bool gotoScene(const std::string& name, eng::SceneEffect effect = eng::SceneEffect::None);

  // Shorthands every scene uses.
  eng::Display& display() { return rt.display; }
  eng::Group& stage() { return rt.display.stage(); }
  eng::Timers& timers() { return rt.timers; }
  eng::Tweens& tweens() { return rt.tweens; }
  eng::EventLog& log() { return rt.log; }

 private:
  void startUp();
  std::mt19937 rng_;
  bool reduceFlashing_ = false;
};

}  // namespace nog

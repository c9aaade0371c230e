// Every file name the game's code loads exists in assets/, decodes (pictures with the game's own
// loader, within its limits), and (for images) has its @2x and @4x variants at twice and four times
// the base size.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/sdl/PictureFile.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = NOG_SOURCE_DIR;

/// Names that are downloaded at run time, not shipped.
const std::set<std::string> kDownloaded = {"image.png", "FennwickPromoImage.png", "needhelp.jpg"};

/// Every quoted "*.png" / "*.wav" / "*.mp3" / "*.ttf" in the game's sources.
std::set<std::string> namesInCode() {
  std::set<std::string> names;
  // The literal must be the file name and nothing else: "Sounds/test2.wav" is found,
  // "Sounds/test2.wav 1" is not, nor is a name joined from pieces at run time. The raw string
  // needs its re delimiter because the pattern itself contains a parenthesis followed by a quote.
  std::regex quoted(R"re("([A-Za-z0-9_@/ .-]+\.(png|wav|mp3|ttf))")re");
  for (auto& e : fs::recursive_directory_iterator(kRoot / "game")) {
    auto ext = e.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) {
      std::string n = (*it)[1];
      // Only the last path component is compared, so a downloaded name is left out whatever folder
      // stands before it.
      if (!kDownloaded.count(fs::path(n).filename().string())) names.insert(n);
    }
  }
  return names;
}

// One name a line, relative to assets/; empty lines and those starting with # are skipped. A
// manifest that cannot be opened gives an empty set, and then every name in the code is reported
// as unlisted.
std::set<std::string> namesInManifest() {
  std::set<std::string> names;
  std::ifstream in(kRoot / "assets" / "MANIFEST.txt");
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') names.insert(line);
  return names;
}

std::string variant(const std::string& name, const char* suffix) {
  auto dot = name.rfind('.');
  return name.substr(0, dot) + suffix + name.substr(dot);
}

}  // namespace

TEST(Assets, EveryNameTheCodeLoadsIsListedAndShipped) {
  auto code = namesInCode();
  auto manifest = namesInManifest();
  // Without this, a scan that matched nothing would let the loop below pass without checking a
  // single name.
  ASSERT_GT(code.size(), 5u);
  for (const auto& n : code) {
    EXPECT_TRUE(manifest.count(n)) << n << " is loaded by the code but not in assets/MANIFEST.txt";
    EXPECT_TRUE(fs::is_regular_file(kRoot / "assets" / n)) << n << " is missing from assets/";
  }
}

TEST(Assets, EveryShippedFileDecodes) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // decoding needs no sound card
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  for (const auto& n : namesInManifest()) {
    SCOPED_TRACE(n);
    fs::path p = kRoot / "assets" / n;
    ASSERT_TRUE(fs::is_regular_file(p));
    std::string ext = p.extension().string();
    if (ext == ".png") {
      // Read as the game reads pictures, within the limits it holds every picture to.
      std::string why;
      auto base = eng::readPictureFile(p.string(), {}, why);
      ASSERT_TRUE(base) << why;
      for (auto [suffix, k] : {std::pair{"@2x", 2}, std::pair{"@4x", 4}}) {
        auto v = eng::readPictureFile((kRoot / "assets" / variant(n, suffix)).string(), {}, why);
        ASSERT_TRUE(v) << suffix << " variant: " << why;
        // Rounding of odd sizes allows a pixel either way.
        EXPECT_NEAR(v->width, base->width * k, k) << suffix;
        EXPECT_NEAR(v->height, base->height * k, k) << suffix;
      }
    } else if (ext == ".wav") {
      Mix_Chunk* c = Mix_LoadWAV(p.string().c_str());
      EXPECT_TRUE(c) << Mix_GetError();
      if (c) Mix_FreeChunk(c);
    } else if (ext == ".ttf") {
      ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
      TTF_Font* f = TTF_OpenFont(p.string().c_str(), 20);
      EXPECT_TRUE(f) << TTF_GetError();
      if (f) TTF_CloseFont(f);
    } else if (ext == ".mp3") {
      Mix_Music* m = Mix_LoadMUS(p.string().c_str());
      EXPECT_TRUE(m) << Mix_GetError();
      if (m) Mix_FreeMusic(m);
    }
  }
  Mix_CloseAudio();
  SDL_Quit();
}

// Where the game finds its assets: the command line, NOG_ASSETS, the installed layout beside the
// binary, an unpacked folder, or the source tree for a binary in its build folder; never the
// current directory.
#include <gtest/gtest.h>

#include <fstream>

#include "BuildConfig.h"
#include "TestGame.h"
#include "game/AssetRoot.h"

namespace nog {
namespace {

namespace fs = std::filesystem;

// The file holds just the text "png", so a folder is recognised by the file being there, not by
// decoding it.
void makeAssets(const fs::path& dir) {
  fs::create_directories(dir);
  std::ofstream(dir / "Background.png") << "png";
}

TEST(AssetRoot, FindsTheFirstFolderThatHoldsTheAssets) {
  test::TempDir t;
  const fs::path installed = t.path / "usr" / "share" / "noggintrap", bin = t.path / "usr" / "bin";
  const fs::path unpacked = t.path / "portable", dev = t.path / "dev", empty = t.path / "empty";
  makeAssets(installed);
  makeAssets(unpacked / "assets");
  makeAssets(dev);
  fs::create_directories(bin);
  fs::create_directories(empty);
  const std::string srcAssets = (fs::path(build::sourceDir) / "assets").string();

  // The search is filled in the order option, NOG_ASSETS, folder of the binary, with an empty
  // string for one that is not given. A wrong option ends the search with an error, while a wrong
  // NOG_ASSETS leaves one note and the search goes on.
  struct Case {
    const char* what;
    AssetSearch search;
    std::string dir;  // empty: none found
    size_t notes;
  };
  const Case cases[] = {
      {"the option wins", {dev.string(), installed.string(), bin.string()}, dev.string(), 0},
      {"a wrong option is not passed over", {empty.string(), dev.string(), bin.string()}, "", 0},
      {"NOG_ASSETS before the installed layout", {"", dev.string(), bin.string()}, dev.string(), 0},
      {"a wrong NOG_ASSETS is noted and passed over",
       {"", empty.string(), bin.string()},
       installed.string(),
       1},
      {"installed: bin/../share/noggintrap", {"", "", bin.string()}, installed.string(), 0},
      {"unpacked: assets/ beside the binary", {"", "", unpacked.string()}, (unpacked / "assets").string(), 0},
      {"in the build folder: the source tree's", {"", "", build::binaryDir}, srcAssets, 0},
      {"elsewhere: nothing", {"", "", empty.string()}, "", 0},
      {"no binary folder: nothing", {"", "", ""}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AssetRoot r = findAssetRoot(c.search);
    if (c.dir.empty()) {
      EXPECT_EQ(r.dir, "");
      EXPECT_FALSE(r.error.empty());
    } else {
      // Compares the folders themselves, not their spelling, so a result written as
      // bin/../share/noggintrap still matches the installed path.
      EXPECT_TRUE(fs::equivalent(r.dir, c.dir)) << r.dir;
      EXPECT_EQ(r.error, "");
    }
    EXPECT_EQ(r.notes.size(), c.notes);
  }
}

TEST(AssetRoot, NeverLooksInTheCurrentDirectory) {
  test::TempDir t;
  makeAssets(t.path / "assets");
  // Assets lie both in the folder made current below and in its assets/ subfolder, so a search by
  // either relative path would find some and fail the test.
  makeAssets(t.path);
  fs::create_directories(t.path / "bin");
  const fs::path before = fs::current_path();
  fs::current_path(t.path);
  AssetRoot r = findAssetRoot({"", "", (t.path / "bin").string()});
  // The current directory belongs to the whole process, so it is put back before the checks and
  // before other tests run.
  fs::current_path(before);
  EXPECT_EQ(r.dir, "");
  // The error has to name a place that was searched, here assets/ beside the binary.
  EXPECT_NE(r.error.find((t.path / "bin" / "assets").string()), std::string::npos) << r.error;
}

}  // namespace
}  // namespace nog

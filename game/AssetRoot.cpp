/*
 * Picks the asset folder by testing candidates in order of priority and returning at the first
 * that holds the marker file. Explicit settings are tested first, then folders derived from the
 * binary's location, which are collected in a list so that a failure can name them.
 */
#include "game/AssetRoot.h"

#include <filesystem>
#include <system_error>

#include "BuildConfig.h"

namespace nog {

namespace fs = std::filesystem;

namespace {

bool holdsAssets(const fs::path& dir) {
  std::error_code ec;
  // The error_code overload makes a missing or unreadable folder count as false instead of
  // throwing.
  return fs::is_regular_file(dir / "Background.png", ec);
}

/// True when `dir` is `root` or lies inside it.
bool within(const fs::path& dir, const fs::path& root) {
  std::error_code ec;
  const fs::path d = fs::weakly_canonical(dir, ec), r = fs::weakly_canonical(root, ec);
  if (ec) return false;
  auto rel = d.lexically_relative(r);
  // Compares whole path components: /b/bin against /b gives "bin" and passes, while /b2 gives
  // "../b2" and fails. Equal folders give "." and pass.
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

AssetRoot findAssetRoot(const AssetSearch& s) {
  AssetRoot r;
  if (!s.option.empty()) {
    if (holdsAssets(s.option))
      r.dir = s.option;
    else
      r.error = "the assets folder " + s.option + " holds no game assets (no Background.png)";
    return r;
  }
  if (!s.environment.empty()) {
    if (holdsAssets(s.environment)) {
      r.dir = s.environment;
      return r;
    }
    r.notes.push_back("NOG_ASSETS=" + s.environment + " holds no game assets; looking elsewhere");
  }
  std::vector<fs::path> tried;
  if (!s.exeDir.empty()) {
    const fs::path exe(s.exeDir);
    // Folds the ".." steps textually, so error messages show a plain path.
    tried.push_back((exe / build::assetDirFromBin).lexically_normal());
    tried.push_back(exe / "assets");
    if (within(exe, build::binaryDir)) tried.push_back(fs::path(build::sourceDir) / "assets");
  }
  for (const fs::path& p : tried) {
    if (holdsAssets(p)) {
      r.dir = p.string();
      return r;
    }
  }
  r.error = "no game assets found (looked in";
  for (size_t i = 0; i < tried.size(); ++i) r.error += (i ? ", " : " ") + tried[i].string();
  r.error += tried.empty() ? " nothing: the binary's folder is unknown)" : ")";
  r.error += "; name the folder with --assets DIR or NOG_ASSETS";
  return r;
}

}  // namespace nog

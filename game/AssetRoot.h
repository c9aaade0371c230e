#pragma once
#include <string>
#include <vector>

namespace nog {

/// What the asset lookup knows about this process.
struct AssetSearch {
  std::string option;       ///< --assets DIR; empty when not given
  std::string environment;  ///< $NOG_ASSETS; empty when unset
  std::string exeDir;       ///< the folder of the running binary; empty when unknown
};

/// The folder the game loads its images, sounds and font from, or why there is none.
struct AssetRoot {
  std::string dir;                 ///< empty when nothing was found
  std::string error;               ///< one line; empty when `dir` was found
  std::vector<std::string> notes;  ///< folders passed over, one plain line each (for the console)
};

/// The first of these folders that holds the game's assets (recognised by "Background.png"):
///  1. `option` — when given, it is the only candidate: a wrong folder is an error, not a reason
///     to look elsewhere;
///  2. `environment` ($NOG_ASSETS), for development; a wrong one is noted and passed over;
///  3. the installed layout: `exeDir`/../share/noggintrap (the path from the install's bin/ to its
///     data folder, fixed at configure time, so a relocated or unpacked install still works);
///  4. `exeDir`/assets, an unpacked folder with the binary beside its assets;
///  5. the source tree's assets, only when `exeDir` is (inside) the folder the binary was built in.
/// The current directory is never searched.
AssetRoot findAssetRoot(const AssetSearch& search);

}  // namespace nog

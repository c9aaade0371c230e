/*
 * Hands callers the version string held in the build configuration.
 */
#include "BuildConfig.h"

namespace nog {
const char* versionString() { return build::version; }
}  // namespace nog

#pragma once
#include <string>

namespace eng {

class Display;

/// The display tree as JSON, for scripts' `dump`:
///   {"screen": {"width", "height", "minVisibleX", "minVisibleY", "maxVisibleX", "maxVisibleY"},
///    "stage": NODE, "system": NODE}
/// NODE = {"type": "group"|"image"|"text"|"rect"|"circle"|"line", "name", "file" (images),
///         "text" (texts), "bounds": [xMin, yMin, xMax, yMax] in canvas units of the screen,
///         "alpha": effective alpha, "visible": what a script can see and tap (visibleToScript;
///         for groups: isVisible up the tree), "children": [NODE...] (groups)}
std::string treeDumpJson(Display& display);

/// Writes treeDumpJson to `path`. False, with `error` set, when the file cannot be written.
bool writeTreeDump(Display& display, const std::string& path, std::string* error = nullptr);

}  // namespace eng

#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class Runtime;

/// A top-level field the application adds to a dump (the runtime knows no lives or run time):
/// its name and its value, written as a JSON number, string or true/false.
using DumpValue = std::variant<double, std::string, bool>;
using DumpFields = std::vector<std::pair<std::string, DumpValue>>;

/// The display tree as JSON, for scripts' `dump`:
///   {"scene": the scene shown ("" for none), "clockMs": the clock, "frame": frames run,
///    the application's fields in their order (names other than the runtime's own),
///    "screen": {"width", "height", "minVisibleX", "minVisibleY", "maxVisibleX", "maxVisibleY"},
///    "stage": NODE, "system": NODE}
/// NODE = {"type": "group"|"image"|"text"|"rect"|"circle"|"line", "name", "file" (images),
///         "text" (texts), "bounds": [xMin, yMin, xMax, yMax] in canvas units of the screen as
///         shown (mirror flip applied), "alpha": effective alpha, "visible": what a script can
///         see and tap (visibleToScript; for groups: isVisible up the tree), "rotation": own
///         degrees, "xScale", "yScale": own scale (negative: mirrored on that axis),
///         "listener": it has a touch listener of its own, "hitTestable": it takes touches even
///         when fully transparent, "children": [NODE...] (groups)}
std::string treeDumpJson(Runtime& rt, const DumpFields& fields = {});

/// Writes treeDumpJson to `path`, in place of what stood there once whole (FileWriter). False,
/// with `error` set to the path and the reason, when the file cannot be written.
bool writeTreeDump(Runtime& rt, const std::string& path, const DumpFields& fields = {},
                   std::string* error = nullptr);

}  // namespace eng

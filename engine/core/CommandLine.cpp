/*
 * Matches argv against a table of options and hands each value to the option's own apply function,
 * stopping at the first fault. The same table produces the help text. Two strict number readers
 * serve those apply functions.
 */
#include "engine/core/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace eng {

// Empty text is refused up front because strtoll would read it as 0 and stop at its end, just like
// a good number. For "12x" the end pointer stops at 'x', so it fails, but out has been written by
// then.
bool readWhole(const std::string& s, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not reset it on success, so an old error would look
  // like a new one.
  errno = 0;
  out = std::strtoll(s.c_str(), &end, 10);
  return errno == 0 && *end == '\0';
}

bool readNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  // strtod also accepts "inf" and "nan"; isfinite keeps them out.
  return errno == 0 && *end == '\0' && std::isfinite(out);
}

void CommandLine::add(OptionSpec spec) {
  specs_.push_back(std::move(spec));
}

void CommandLine::flag(const std::string& name, const std::string& help, bool& target) {
  add({name, "", help, [&target](const std::string&) {
         target = true;
         return std::string();
       }});
}

void CommandLine::text(const std::string& name, const std::string& valueName, const std::string& help,
                       std::string& target) {
  add({name, valueName, help, [&target](const std::string& v) {
         target = v;
         return std::string();
       }});
}

// The first of two options with the same name wins. The pointer goes into specs_, so it holds only
// until the next add().
const OptionSpec* CommandLine::find(const std::string& name) const {
  for (const OptionSpec& s : specs_)
    if (s.name == name) return &s;
  return nullptr;
}

std::string CommandLine::parse(int argc, const char* const* argv) const {
  auto fault = [](const std::string& msg) { return msg + " (see --help)"; };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("-", 0) != 0) return fault("unexpected argument \"" + arg + "\"");
    std::string name = arg, value;
    bool inlineValue = false;
    // Splits at the first '=', so "--record=a=b" gives the value "a=b". Single-dash options are
    // not split.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos)
      name = arg.substr(0, eq), value = arg.substr(eq + 1), inlineValue = true;
    const OptionSpec* spec = find(name);
    if (!spec) return fault("unknown option " + name);
    if (spec->valueName.empty()) {
      if (inlineValue) return fault(name + " takes no value");
    } else {
      if (!inlineValue) {
        if (i + 1 >= argc) return fault(name + " needs a value (" + spec->valueName + ")");
        // Takes the next argument even when it starts with '-', which is how "--script -" works.
        value = argv[++i];
      }
      if (value.empty()) return fault(name + " needs a value (" + spec->valueName + ")");
    }
    if (std::string why = spec->apply(value); !why.empty()) return fault(name + " " + why);
  }
  return "";
}

std::string CommandLine::usage(const std::string& program) const {
  std::string out = "usage: " + program + " [options]\n";
  constexpr size_t kColumn = 26;
  const std::string indent(kColumn, ' ');
  for (const OptionSpec& s : specs_) {
    if (s.help.empty()) continue;
    std::string head = "  " + s.name + (s.valueName.empty() ? "" : " " + s.valueName);
    // A head of up to 24 characters is padded to the column, "  --headless" (12) with 14 spaces; a
    // longer one puts its help on the next line.
    head += head.size() + 1 < kColumn ? std::string(kColumn - head.size(), ' ') : "\n" + indent;
    std::string help;
    for (char c : s.help) {
      help += c;
      if (c == '\n') help += indent;
    }
    out += head + help + "\n";
  }
  return out;
}

}  // namespace eng

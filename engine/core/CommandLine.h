#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

/// One option of a command line.
struct OptionSpec {
  std::string name;       ///< "--screen"
  std::string valueName;  ///< what the value is, for --help and messages ("WxH"); empty: a flag
  std::string help;       ///< one line for --help, further lines after "\n"; empty: not listed
  /// Takes the value (empty for a flag). Returns "" when it is good, else why it is not, in a
  /// form that follows the option's name: "wants WIDTHxHEIGHT in pixels, not \"960\"".
  std::function<std::string(const std::string& value)> apply;
};

/// A table of options that several owners fill (the runtime's own, then the application's) and
/// that parses argv in one pass. A value comes as the next argument or after '='
/// (`--screen 1136x640`, `--screen=1136x640`); a flag takes none. The table only refers to the
/// fields its options write: they must outlive parse().
class CommandLine {
 public:
  void add(OptionSpec spec);
  /// Shorthands for the common kinds.
  void flag(const std::string& name, const std::string& help, bool& target);
  void text(const std::string& name, const std::string& valueName, const std::string& help,
            std::string& target);

  /// Empty when every argument was understood; otherwise one line naming the first fault,
  /// ending in "(see --help)". Options before the fault have been applied.
  std::string parse(int argc, const char* const* argv) const;
  /// The --help text: a usage line and one block per option, in the order they were added.
  std::string usage(const std::string& program) const;

 private:
  const OptionSpec* find(const std::string& name) const;
  std::vector<OptionSpec> specs_;
};

/// Readers for option values: true when all of `s` is a number.
bool readWhole(const std::string& s, long long& out);
bool readNumber(const std::string& s, double& out);

}  // namespace eng

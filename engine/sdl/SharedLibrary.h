#pragma once
#include <string>

namespace eng {

/// A shared library opened at run time rather than linked, so that it and the libraries it
/// needs cost nothing at exec and nothing at all in a run that never uses it. Once open it stays
/// open for the life of the process (threads it started may still be running inside it).
class SharedLibrary {
 public:
  /// Opens `soname`; false, with the loader's reason in `error`, when it cannot.
  bool open(const char* soname, std::string& error);

  /// Sets `fn` to the library's function `name`; false, with `error` naming it, when there is none.
  template <typename F>
  bool find(const char* name, F& fn, std::string& error) const {
    fn = reinterpret_cast<F>(symbol(name));
    if (!fn) error = soname_ + " has no " + name;
    return fn != nullptr;
  }

 private:
  void* symbol(const char* name) const;

  void* handle_ = nullptr;
  std::string soname_;
};

}  // namespace eng

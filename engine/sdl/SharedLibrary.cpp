/*
 * Opens a library with dlopen, resolving all its symbols at once so that a missing one fails here,
 * and looks functions up by name.
 */
#include "engine/sdl/SharedLibrary.h"

#include <dlfcn.h>

namespace eng {

bool SharedLibrary::open(const char* soname, std::string& error) {
  soname_ = soname;
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error = why ? why : "cannot load " + soname_;
  }
  return handle_ != nullptr;
}

void* SharedLibrary::symbol(const char* name) const {
  return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace eng

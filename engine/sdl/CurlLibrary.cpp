#include "engine/sdl/CurlLibrary.h"

#include <dlfcn.h>

namespace eng {

namespace {

template <typename F>
bool find(void* lib, const char* name, F& fn, std::string& error) {
  fn = reinterpret_cast<F>(dlsym(lib, name));
  if (!fn) error = std::string("libcurl has no ") + name;
  return fn != nullptr;
}

}  // namespace

bool CurlLibrary::open(const char* soname, std::string& error) {
  error.clear();
  void* lib = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    error = std::string("cannot load libcurl: ") + (why ? why : soname);
    return false;
  }
  CurlLibrary f;
  bool all = find(lib, "curl_global_init", f.global_init, error) &&
             find(lib, "curl_global_cleanup", f.global_cleanup, error) &&
             find(lib, "curl_multi_init", f.multi_init, error) &&
             find(lib, "curl_multi_cleanup", f.multi_cleanup, error) &&
             find(lib, "curl_multi_add_handle", f.multi_add_handle, error) &&
             find(lib, "curl_multi_remove_handle", f.multi_remove_handle, error) &&
             find(lib, "curl_multi_perform", f.multi_perform, error) &&
             find(lib, "curl_multi_info_read", f.multi_info_read, error) &&
             find(lib, "curl_multi_poll", f.multi_poll, error) &&
             find(lib, "curl_multi_wakeup", f.multi_wakeup, error) &&
             find(lib, "curl_easy_init", f.easy_init, error) &&
             find(lib, "curl_easy_setopt", f.easy_setopt, error) &&
             find(lib, "curl_easy_getinfo", f.easy_getinfo, error) &&
             find(lib, "curl_easy_cleanup", f.easy_cleanup, error) &&
             find(lib, "curl_easy_strerror", f.easy_strerror, error);
  if (!all) return false;
  *this = f;
  return true;
}

}  // namespace eng

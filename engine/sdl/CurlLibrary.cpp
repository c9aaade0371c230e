/*
 * Fills a table of libcurl function pointers from a library opened at run time; the pointers are
 * null, and must not be called, until open() has returned true.
 */
#include "engine/sdl/CurlLibrary.h"

#include "engine/sdl/SharedLibrary.h"

namespace eng {

bool CurlLibrary::open(const char* soname, std::string& error) {
  error.clear();
  SharedLibrary lib;
  if (!lib.open(soname, error)) {
    error = "cannot load libcurl: " + error;
    return false;
  }
  // Lookups fill a local copy that is assigned to this object only at the end, so a failure
  // partway leaves the existing pointers untouched.
  CurlLibrary f;
  // The chain stops at the first function not found, so no later lookup can overwrite the reason
  // in `error`.
  bool all = lib.find("curl_global_init", f.global_init, error) &&
             lib.find("curl_global_cleanup", f.global_cleanup, error) &&
             lib.find("curl_multi_init", f.multi_init, error) &&
             lib.find("curl_multi_cleanup", f.multi_cleanup, error) &&
             lib.find("curl_multi_add_handle", f.multi_add_handle, error) &&
             lib.find("curl_multi_remove_handle", f.multi_remove_handle, error) &&
             lib.find("curl_multi_perform", f.multi_perform, error) &&
             lib.find("curl_multi_info_read", f.multi_info_read, error) &&
             lib.find("curl_multi_poll", f.multi_poll, error) &&
             lib.find("curl_multi_wakeup", f.multi_wakeup, error) &&
             lib.find("curl_easy_init", f.easy_init, error) &&
             lib.find("curl_easy_setopt", f.easy_setopt, error) &&
             lib.find("curl_easy_getinfo", f.easy_getinfo, error) &&
             lib.find("curl_easy_cleanup", f.easy_cleanup, error) &&
             lib.find("curl_easy_strerror", f.easy_strerror, error);
  if (!all) return false;
  *this = f;
  return true;
}

}  // namespace eng

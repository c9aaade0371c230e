#pragma once
#include <curl/curl.h>

#include <string>

namespace eng {

/// libcurl's functions, from the library opened at run time instead of linked to the program.
/// Linked, its tree of two dozen libraries (TLS, Kerberos, LDAP, SSH, IDN...) is loaded and
/// relocated at every exec, before main; opened by the HTTP worker thread, it loads beside the
/// main thread's start-up, and not at all in a run that never starts HTTP.
struct CurlLibrary {
  /// Opens `soname` (never closed again: a detached resolver thread may still be inside it) and
  /// finds every function. Returns false, with the reason in `error`, when any is missing.
  bool open(const char* soname, std::string& error);

  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_global_cleanup) global_cleanup = nullptr;
  decltype(&::curl_multi_init) multi_init = nullptr;
  decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&::curl_multi_perform) multi_perform = nullptr;
  decltype(&::curl_multi_info_read) multi_info_read = nullptr;
  decltype(&::curl_multi_poll) multi_poll = nullptr;
  decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
};

}  // namespace eng

/*
 * Keeps a folder in memory and copies it to and from IndexedDB. mount() must come first: its
 * answer reaches loaded(), which notes the folder's signature and lets the program go on. After
 * that writeThrough() compares signatures and starts at most one write at a time, whose end
 * reaches written(). The first refusal turns persistent_ off for good, and no write is started
 * after it.
 */
#include "engine/web/WebStorage.h"

#include <emscripten.h>

#include <filesystem>

#include "engine/core/EventLog.h"

namespace {

eng::WebStorage* current = nullptr;

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void nogStorageLoaded(int ok, const char* why) {
  if (current) current->loaded(ok != 0, why ? why : "");
}
EMSCRIPTEN_KEEPALIVE void nogStorageWritten(int ok, const char* why) {
  if (current) current->written(ok != 0, why ? why : "");
}
}

// The answer comes back through the two functions above, with the browser's reason on failure.
// clang-format off
EM_JS(void, nogStorageMount, (const char* dir), {
  var path = UTF8ToString(dir);
  var answer = function(ok, why) {
    var s = allocateUTF8(why || "");
    _nogStorageLoaded(ok, s);
    _free(s);
  };
  try {
    FS.mkdirTree(path);
  } catch (e) {
  }
  try {
    if (typeof indexedDB == "undefined" || !indexedDB) throw new Error("no IndexedDB");
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    answer(0, String(e && e.message || e));
    return;
  }
  try {
    // The flag gives the direction: true fills the folder from IndexedDB, and false, in
    // nogStorageWrite, saves the folder into it.
    FS.syncfs(
        true, function(err) { answer(err ? 0 : 1, err ? String(err.message || err) : ""); });
  } catch (e) {
    answer(0, String(e && e.message || e));
  }
});
// clang-format on

// clang-format off
EM_JS(void, nogStorageWrite, (), {
  var answer = function(ok, why) {
    var s = allocateUTF8(why || "");
    _nogStorageWritten(ok, s);
    _free(s);
  };
  try {
    FS.syncfs(
        false, function(err) { answer(err ? 0 : 1, err ? String(err.message || err) : ""); });
  } catch (e) {
    answer(0, String(e && e.message || e));
  }
});
// clang-format on

namespace eng {

WebStorage::WebStorage(EventLog& log, std::string dir) : log_(log), dir_(std::move(dir)) {
  current = this;
}

WebStorage::~WebStorage() {
  if (current == this) current = nullptr;
}

void WebStorage::mount(std::function<void()> ready) {
  // Stored before the call, because without IndexedDB the answer comes back while nogStorageMount
  // is still running.
  ready_ = std::move(ready);
  nogStorageMount(dir_.c_str());
}

void WebStorage::refused(const std::string& why) {
  if (!persistent_) return;
  persistent_ = false;
  log_.log("the browser keeps no storage for this page (" + why +
           "): settings last only while the page is open");
}

void WebStorage::loaded(bool ok, const std::string& why) {
  if (!ok) refused(why);
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  // Taken after the load, so the files just read do not count as changes and cause a write on the
  // first frame.
  written_ = signature();
  if (auto ready = std::move(ready_)) ready();
}

std::string WebStorage::signature() const {
  std::string sig;
  std::error_code ec;
  // One line per file with its path, size and time of last write, so a file added, removed,
  // resized or rewritten alters the text. No file is opened, which keeps the check cheap enough
  // for every frame.
  for (auto it = std::filesystem::recursive_directory_iterator(dir_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    sig += it->path().string();
    sig += ' ';
    sig += std::to_string(static_cast<unsigned long long>(it->file_size(ec)));
    sig += ' ';
    sig += std::to_string(static_cast<long long>(it->last_write_time(ec).time_since_epoch().count()));
    sig += '\n';
  }
  return sig;
}

void WebStorage::writeThrough() {
  if (!persistent_) return;
  const std::string now = signature();
  if (now == written_) return;
  if (writing_) {
    // The write under way may have missed this change: one more follows it.
    again_ = true;
    return;
  }
  // Both are set before the write starts. A file changed meanwhile then differs from written_ and
  // sets again_, and an answer given inside the call finds writing_ already true.
  written_ = now;
  writing_ = true;
  nogStorageWrite();
}

void WebStorage::written(bool ok, const std::string& why) {
  writing_ = false;
  if (!ok) {
    refused(why);
    return;
  }
  if (again_) {
    again_ = false;
    // An empty signature differs from that of a folder with files in it, so the follow-up write
    // starts even if the files match the last signature noted.
    written_.clear();
    writeThrough();
  }
}

}  // namespace eng

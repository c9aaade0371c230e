// A library preloaded into the game (LD_PRELOAD) by bench/startup_bench.py: it times, on the main
// thread, where the way from exec to the first frame goes, without changing the game. It stands in
// for the library calls that start things up (SDL's video and renderer, fonts, pictures, the
// settings store, libcurl, the mixer, libraries opened at run time), calls the real ones and adds up
// the time spent in each; the first frame is the end of the first present or, headless, the first
// PNG file written and closed. At exit it writes one JSON object to the file named by NOG_STARTUP_TRACE:
//
//   {"loaded": ns, "main": ns, "first_frame": ns, "exit": ns,   CLOCK_MONOTONIC stamps
//    "libs_at_main": n, "libs_at_first_frame": n, "libs_at_exit": n,
//    "phases": {"video": [ns, calls], ...}}                      time before the first frame
//
// "loaded" is this library's constructor: every library the binary names is mapped and relocated
// by then. A call made inside another timed call counts only for the outer one.
#include <dlfcn.h>
#include <link.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long long now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

enum Phase {
  kVideo,     // SDL_Init / SDL_InitSubSystem with the video subsystem
  kWindow,    // SDL_CreateWindow
  kRenderer,  // SDL_CreateRenderer, SDL_CreateSoftwareRenderer, SDL_GetWindowSurface
  kFonts,     // TTF_Init, TTF_OpenFont
  kText,      // TTF_RenderUTF8_Blended
  kPictures,  // IMG_Init, IMG_Load, IMG_LoadPNG_RW, libpng's png_read_info, png_read_image, png_read_end
  kStore,     // sqlite3_open_v2, sqlite3_prepare_v2, sqlite3_step
  kCurl,      // curl_global_init, curl_multi_init
  kAudio,     // Mix_Init, Mix_OpenAudio, SDL_InitSubSystem with audio alone
  kDlopen,    // dlopen outside the calls above
  kPresent,   // SDL_RenderPresent, SDL_UpdateWindowSurface(Rects)
  kPhases
};
const char* const kNames[kPhases] = {"video", "window", "renderer", "fonts",  "text",   "pictures",
                                     "store", "curl",   "audio",    "dlopen", "present"};

struct Totals {
  long long ns[kPhases] = {};
  int calls[kPhases] = {};
};

long long gLoaded = 0, gMain = 0, gFirstFrame = 0;
int gLibsAtMain = 0, gLibsAtFirstFrame = 0;
Totals gTotals;  // until the first frame
pid_t gMainThread = 0;
thread_local int tDepth = 0;

int countLibraries() {
  int n = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* count) {
        const char* name = info->dlpi_name;
        if (name && *name && !std::strstr(name, "linux-vdso") && !std::strstr(name, "startup_trace"))
          ++*static_cast<int*>(count);
        return 0;
      },
      &n);
  return n;
}

bool onMainThread() {
  return static_cast<pid_t>(syscall(SYS_gettid)) == gMainThread;
}

/// Times one call of phase `p` on the main thread before the first frame; nested calls are the
/// outer one's.
class Timed {
 public:
  explicit Timed(Phase p) : p_(p), counted_(tDepth++ == 0 && gFirstFrame == 0 && onMainThread()) {
    if (counted_) t0_ = now();
  }
  ~Timed() {
    --tDepth;
    if (!counted_) return;
    gTotals.ns[p_] += now() - t0_;
    gTotals.calls[p_] += 1;
  }
  Timed(const Timed&) = delete;
  Timed& operator=(const Timed&) = delete;

 private:
  Phase p_;
  bool counted_;
  long long t0_ = 0;
};

void firstFrame() {
  if (gFirstFrame || !onMainThread()) return;
  gFirstFrame = now();
  gLibsAtFirstFrame = countLibraries();
}

template <typename F>
F real(const char* name) {
  void* f = dlsym(RTLD_NEXT, name);
  if (!f) {
    std::fprintf(stderr, "startup_trace: no %s\n", name);
    std::abort();
  }
  return reinterpret_cast<F>(f);
}

void writeTrace() {
  const char* path = std::getenv("NOG_STARTUP_TRACE");
  if (!path || !onMainThread()) return;
  std::FILE* f = std::fopen(path, "w");
  if (!f) return;
  std::fprintf(
      f,
      "{\"loaded\": %lld, \"main\": %lld, \"first_frame\": %lld, \"exit\": %lld, \"libs_at_main\": %d, "
      "\"libs_at_first_frame\": %d, \"libs_at_exit\": %d, \"phases\": {",
      gLoaded, gMain, gFirstFrame, now(), gLibsAtMain, gLibsAtFirstFrame, countLibraries());
  for (int p = 0; p < kPhases; ++p)
    std::fprintf(f, "%s\"%s\": [%lld, %d]", p ? ", " : "", kNames[p], gTotals.ns[p], gTotals.calls[p]);
  std::fprintf(f, "}}\n");
  std::fclose(f);
}

__attribute__((constructor)) void loaded() {
  gLoaded = now();
  gMainThread = getpid();
}

using MainFn = int (*)(int, char**, char**);
MainFn gRealMain = nullptr;

int tracedMain(int argc, char** argv, char** env) {
  gMain = now();
  gLibsAtMain = countLibraries();
  std::atexit(writeTrace);
  return gRealMain(argc, argv, env);
}

constexpr uint32_t kInitAudio = 0x10, kInitVideo = 0x20;  // SDL_INIT_AUDIO, SDL_INIT_VIDEO

int initSubsystems(const char* name, uint32_t flags) {
  static int (*init)(uint32_t) = nullptr;
  static int (*initSub)(uint32_t) = nullptr;
  auto& fn = std::strcmp(name, "SDL_Init") == 0 ? init : initSub;
  if (!fn) fn = real<int (*)(uint32_t)>(name);
  if (flags & kInitVideo) {
    Timed t(kVideo);
    return fn(flags);
  }
  if (flags & kInitAudio) {
    Timed t(kAudio);
    return fn(flags);
  }
  return fn(flags);
}

}  // namespace

// Each stand-in has the real function's signature, with SDL's, libpng's, libcurl's and SQLite's handles as
// untyped pointers (their layouts are never touched).
#define TIMED(phase, ret, name, params, args)    \
  extern "C" ret name params {                   \
    static auto fn = real<ret(*) params>(#name); \
    Timed t(phase);                              \
    return fn args;                              \
  }

extern "C" int __libc_start_main(MainFn main, int argc, char** argv, void (*init)(), void (*fini)(),
                                 void (*rtldFini)(), void* stackEnd) {
  using Start = int (*)(MainFn, int, char**, void (*)(), void (*)(), void (*)(), void*);
  static auto fn = real<Start>("__libc_start_main");
  gRealMain = main;
  return fn(tracedMain, argc, argv, init, fini, rtldFini, stackEnd);
}

extern "C" int SDL_Init(uint32_t flags) {
  return initSubsystems("SDL_Init", flags);
}
extern "C" int SDL_InitSubSystem(uint32_t flags) {
  return initSubsystems("SDL_InitSubSystem", flags);
}

TIMED(kWindow, void*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, uint32_t flags),
      (title, x, y, w, h, flags))
TIMED(kRenderer, void*, SDL_CreateRenderer, (void* window, int index, uint32_t flags), (window, index, flags))
TIMED(kRenderer, void*, SDL_CreateSoftwareRenderer, (void* surface), (surface))
TIMED(kRenderer, void*, SDL_GetWindowSurface, (void* window), (window))
TIMED(kFonts, int, TTF_Init, (), ())
TIMED(kFonts, void*, TTF_OpenFont, (const char* file, int ptsize), (file, ptsize))
TIMED(kText, void*, TTF_RenderUTF8_Blended, (void* font, const char* text, uint32_t colour),
      (font, text, colour))
TIMED(kPictures, int, IMG_Init, (int flags), (flags))
TIMED(kPictures, void*, IMG_Load, (const char* file), (file))
TIMED(kPictures, void*, IMG_LoadPNG_RW, (void* src), (src))
TIMED(kPictures, void, png_read_info, (void* png, void* info), (png, info))
TIMED(kPictures, void, png_read_image, (void* png, void* rows), (png, rows))
TIMED(kPictures, void, png_read_end, (void* png, void* info), (png, info))
TIMED(kStore, int, sqlite3_open_v2, (const char* file, void** db, int flags, const char* vfs),
      (file, db, flags, vfs))
TIMED(kStore, int, sqlite3_prepare_v2, (void* db, const char* sql, int n, void** stmt, const char** tail),
      (db, sql, n, stmt, tail))
TIMED(kStore, int, sqlite3_step, (void* stmt), (stmt))
TIMED(kCurl, int, curl_global_init, (long flags), (flags))
TIMED(kCurl, void*, curl_multi_init, (), ())
TIMED(kAudio, int, Mix_Init, (int flags), (flags))
TIMED(kAudio, int, Mix_OpenAudio, (int frequency, uint16_t format, int channels, int chunk),
      (frequency, format, channels, chunk))
TIMED(kDlopen, void*, dlopen, (const char* file, int mode), (file, mode))

extern "C" void SDL_RenderPresent(void* renderer) {
  static auto fn = real<void (*)(void*)>("SDL_RenderPresent");
  {
    Timed t(kPresent);
    fn(renderer);
  }
  firstFrame();
}
extern "C" int SDL_UpdateWindowSurface(void* window) {
  static auto fn = real<int (*)(void*)>("SDL_UpdateWindowSurface");
  int r;
  {
    Timed t(kPresent);
    r = fn(window);
  }
  firstFrame();
  return r;
}
extern "C" int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int n) {
  static auto fn = real<int (*)(void*, const void*, int)>("SDL_UpdateWindowSurfaceRects");
  int r;
  {
    Timed t(kPresent);
    r = fn(window, rects, n);
  }
  firstFrame();
  return r;
}
// A PNG written headless: the file opened for writing a name ending in ".png" on the main thread,
// until it is closed.
namespace {
std::FILE* gPng = nullptr;

std::FILE* openFile(const char* name, const char* path, const char* mode) {
  using Open = std::FILE* (*)(const char*, const char*);
  static Open fopen32 = nullptr, fopen64 = nullptr;
  Open& fn = std::strcmp(name, "fopen") == 0 ? fopen32 : fopen64;
  if (!fn) fn = real<Open>(name);
  std::FILE* f = fn(path, mode);
  const size_t n = path ? std::strlen(path) : 0;
  if (f && !gFirstFrame && !gPng && mode && mode[0] == 'w' && n > 4 &&
      std::strcmp(path + n - 4, ".png") == 0 && onMainThread())
    gPng = f;
  return f;
}
}  // namespace

extern "C" std::FILE* fopen(const char* path, const char* mode) {
  return openFile("fopen", path, mode);
}
extern "C" std::FILE* fopen64(const char* path, const char* mode) {
  return openFile("fopen64", path, mode);
}
extern "C" int fclose(std::FILE* f) {
  static auto fn = real<int (*)(std::FILE*)>("fclose");
  const bool png = f && f == gPng;
  int r = fn(f);
  if (png) {
    gPng = nullptr;
    firstFrame();
  }
  return r;
}

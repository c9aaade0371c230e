// Time from process start to the first presented frame.
//
//   startup_probe [RUNS]                 the runtime alone: exec, SDL start, offscreen renderer at
//                                        960 x 640, fonts, the first screen's background and title
//                                        drawn and presented
//   startup_probe --game BINARY [RUNS]   the game itself: `BINARY --headless --script S`, where S
//                                        takes one screenshot, timed from spawn to exit
//
// Each run is a fresh process, timed from just before it is spawned; the figures are the
// fastest and the median run.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/fake/VirtualClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/TtfFonts.h"
#include "support/SdlSoftwareRenderer.h"

extern char** environ;

namespace {

long long nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

/// The child: starts the runtime the way the headless driver does and draws a first screen.
int child(int fd) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
  {
    eng::VirtualClock clock;
    eng::EventLog log(clock);
    log.setQuiet(true);
    const std::string assets = NOG_SOURCE_DIR "/assets";
    eng::TtfFonts fonts(log, assets);
    fonts.alias("Action Man", "Action_Man_Bold.ttf");  // as main names the title's font
    auto renderer = eng::SdlSoftwareRenderer::offscreen(960, 640);
    if (!renderer) return 3;
    eng::Runtime rt(clock, log, fonts, assets);
    rt.display.setCanvas(480, 320);
    rt.display.setRenderer(renderer.get());
    auto bg = rt.display.newImage("Background.png", 570, 380);
    bg->x = 240, bg->y = 160;
    rt.display.stage().insert(bg);
    auto title = rt.display.newText("The Noggintrap Halloween", "Action Man", 30);
    title->x = 240, title->y = 60;
    rt.display.stage().insert(title);
    rt.step();
    rt.display.render();
    renderer->present();
    long long t = nowNs();
    if (write(fd, &t, sizeof t) != static_cast<ssize_t>(sizeof t)) return 4;
    rt.display.setRenderer(nullptr);
  }
  SDL_Quit();
  return 0;
}

long long spawnAndWait(std::vector<std::string> args, bool readStamp) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  if (readStamp) args.push_back(std::to_string(fds[1]));
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  if (!readStamp) posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  long long t0 = nowNs();
  pid_t pid;
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return -1;
  }
  long long stamp = -1;
  if (readStamp && read(fds[0], &stamp, sizeof stamp) != static_cast<ssize_t>(sizeof stamp)) stamp = -1;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  long long end = nowNs();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return (readStamp ? stamp : end) - t0;
}

void report(const char* what, std::vector<long long> ns) {
  std::sort(ns.begin(), ns.end());
  std::printf("%s: fastest %.1f ms, median %.1f ms over %zu runs\n", what, ns.front() / 1e6,
              ns[ns.size() / 2] / 1e6, ns.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) return child(std::atoi(argv[2]));
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  bool game = argc >= 3 && std::strcmp(argv[1], "--game") == 0;
  int runs = std::max(1, std::atoi(argc > (game ? 3 : 1) ? argv[game ? 3 : 1] : "10"));
  std::vector<long long> times;
  std::string self = std::filesystem::canonical("/proc/self/exe").string();
  std::string script = (std::filesystem::temp_directory_path() / "nog-startup.txt").string();
  std::string shot = (std::filesystem::temp_directory_path() / "nog-startup.png").string();
  if (game) std::ofstream(script) << "screenshot " << shot << "\n";
  for (int i = 0; i < runs; ++i) {
    long long t = game ? spawnAndWait({argv[2], "--headless", "--script", script}, false)
                       : spawnAndWait({self, "--child"}, true);
    if (t < 0) {
      std::fprintf(stderr, "run %d failed\n", i + 1);
      return 1;
    }
    times.push_back(t);
  }
  report(game ? "game start to first frame and exit (headless, one screenshot)"
              : "runtime start to first presented frame (offscreen 960x640)",
         times);
  return 0;
}

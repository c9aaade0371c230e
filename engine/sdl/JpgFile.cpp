#include "engine/sdl/JpgFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/FileWriter.h"

namespace eng {

namespace {

// An SDL stream that only grows a string: the encoder writes the picture there, front to back.
Sint64 bufferSize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}

Sint64 bufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  // Only telling where it stands is possible: the picture is written in one sweep.
  if (offset == 0 && whence != RW_SEEK_SET) return bufferSize(rw);
  return SDL_SetError("cannot seek in a picture being encoded");
}

size_t bufferRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}

size_t bufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
  return count;
}

int bufferClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool writeJpg(const std::string& path, SDL_Surface* surface, int quality, std::string* error) {
  std::string bytes;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    if (error) *error = SDL_GetError();
    return false;
  }
  rw->size = bufferSize, rw->seek = bufferSeek, rw->read = bufferRead, rw->write = bufferWrite;
  rw->close = bufferClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  if (IMG_SaveJPG_RW(surface, rw, 1, quality) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  return writeWholeFile(path, bytes, error);
}

}  // namespace eng

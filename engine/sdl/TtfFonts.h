#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/display/Fonts.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class EventLog;

/// Fonts on SDL_ttf. Names resolve through a table (font name or file name -> file); unknown
/// names and missing files fall back to the first font that opens, and each is logged once.
class TtfFonts final : public Fonts {
 public:
  TtfFonts(EventLog& log, std::string assetRoot);
  ~TtfFonts() override;
  void alias(const std::string& name, const std::string& file) override {
    aliases_[name] = file;
    resolved_.erase(name);
  }

  TextLayout layout(const std::string& font, double size, const std::string& text, double wrapWidth) override;
  Raster rasterize(const std::string& font, double size, const TextLayout& layout, Align align,
                   double boxWidth, double pixelScale) override;

 private:
  TTF_Font* open(const std::string& font, int ptsize);
  std::string resolve(const std::string& font);
  EventLog& log_;
  std::string assetRoot_;
  std::map<std::string, std::string> aliases_;
  std::map<std::string, std::string> resolved_;
  std::map<std::pair<std::string, int>, TTF_Font*> open_;
  bool ok_ = false;
};

}  // namespace eng

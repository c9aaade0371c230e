#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/Fonts.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class EventLog;

/// Fonts on SDL_ttf. Names resolve through a table (font name or file name -> file); unknown
/// names and missing files fall back to the first font that opens, and each is logged once.
///
/// Letters a font lacks (Greek, Cyrillic, CJK, emoji in a Latin display face) are measured and
/// drawn from the first font of a fallback chain that has them, each stretch of them from one
/// font on the first font's baseline. The chain is the system's fonts found at first need:
/// DejaVu Sans (Greek, Cyrillic, symbols), WenQuanYi Micro Hei or Noto Sans CJK (CJK, Hangul),
/// Symbola (emoji). A letter no font has is drawn as the first font's box, and logged once.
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
                   double boxWidth, double pixelScale, LineRange lines = {}) override;
  /// The file a font name draws with: through the aliases, under the asset root, else the
  /// fallback that opens.
  std::string resolve(const std::string& font);

 private:
  /// The fallback fonts found on this system, in the order they are tried.
  const std::vector<std::string>& fallbackFiles();
  /// A stretch of a line drawn from one font.
  struct Run {
    TTF_Font* font;
    size_t begin, end;  ///< bytes of the line
  };
  TTF_Font* open(const std::string& font, int ptsize);
  TTF_Font* openFile(const std::string& path, int ptsize);
  /// Splits `s` into runs of one font each, `primary` first wherever it has the letter.
  void splitRuns(TTF_Font* primary, int ptsize, const std::string& s, std::vector<Run>& out);
  /// Width of `s` in pixels at the font's own size, fallback letters included.
  int measure(TTF_Font* primary, int ptsize, const std::string& s);

  EventLog& log_;
  std::string assetRoot_;
  std::map<std::string, std::string> aliases_;
  std::map<std::string, std::string> resolved_;
  std::map<std::pair<std::string, int>, TTF_Font*> open_;
  std::vector<std::string> fallbacks_;
  bool fallbacksFound_ = false;
  bool toldMissing_ = false;
  std::vector<Run> runs_;  // scratch
  bool ok_ = false;
};

}  // namespace eng

#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display/DrawList.h"
#include "engine/display/Fonts.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Renderer.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"

namespace eng {

class EventLog;

/// How the application's canvas sits on the physical screen (letterbox: all of it visible, centred).
struct ScreenFit {
  double canvasW = 0, canvasH = 0;
  int screenW = 0, screenH = 0;
  double scale = 1;                 ///< pixels per canvas unit
  double offsetX = 0, offsetY = 0;  ///< pixel position of canvas (0, 0)
  double minVisibleX = 0, minVisibleY = 0, maxVisibleX = 0, maxVisibleY = 0;

  static ScreenFit letterbox(double canvasW, double canvasH, int screenW, int screenH);
  /// "@4x" at 3.2 and above, "@2x" at 1.6 and above, else "".
  const char* variantSuffix() const;
  Point pixelToCanvas(double px, double py) const { return {(px - offsetX) / scale, (py - offsetY) / scale}; }
};

/// The display: the Stage and everything that makes and draws display objects. Objects refer to
/// it, so it outlives them: its destructor removes the whole tree first.
class Display {
 public:
  Display(Fonts& fonts, EventLog& log, std::string assetRoot);
  ~Display();

  /// Sets (or replaces) the renderer; null means nothing is drawn (tests without pixels).
  void setRenderer(Renderer* r);
  Renderer* renderer() const { return renderer_; }
  Fonts& fonts() const { return fonts_; }
  EventLog& log() const { return log_; }

  /// The screen in pixels (a renderer sets it; 960 x 640 before).
  void setScreen(int pixelW, int pixelH);
  /// The logical canvas the application lays its scenes out on, in units; it is letterboxed onto
  /// the screen. Until it is set, the canvas is the screen itself, one unit a pixel.
  void setCanvas(double unitsW, double unitsH);
  const ScreenFit& fit() const { return fit_; }

  /// The Stage: the game's display tree; mirror mode flips it.
  Group& stage() { return *stage_; }
  GroupPtr stagePtr() { return stage_; }
  /// The group that holds the Stage and nothing else, the root of what is drawn beneath the
  /// system layer. Its transform applies to the whole Stage on top of the Stage's own: moving it
  /// (a shake of the whole screen) never writes the Stage's position, which the mirror flip sets.
  Group& stageMount() { return *mount_; }
  GroupPtr stageMountPtr() { return mount_; }
  /// Drawn above the Stage and never mirrored: system alerts.
  Group& systemLayer() { return *system_; }

  /// Colour given to new rectangles, circles and texts.
  void setDefaultFill(Color c) { defaultFill_ = c; }
  /// Font of widgets and alerts that name none; the application sets its own.
  void setDefaultFont(std::string f) { defaultFont_ = std::move(f); }
  const std::string& defaultFont() const { return defaultFont_; }

  GroupPtr newGroup();
  std::shared_ptr<Image> newImage(const std::string& file, double w, double h);
  std::shared_ptr<Text> newText(const std::string& text, const std::string& font, double size,
                                double wrapWidth = 0, Align align = Align::Center);
  std::shared_ptr<Rect> newRect(double x, double y, double w, double h);
  std::shared_ptr<Circle> newCircle(double x, double y, double radius);
  std::shared_ptr<Line> newLine(std::vector<Point> points);

  /// Path of the file to load for an image name at the current content scale (variant when present).
  std::string resolveImage(const std::string& file);
  /// More asset files exist from now on (a browser's asset pack arrived): pictures that were
  /// missing, or drew a smaller variant than their own, are looked up again when next drawn.
  void assetsArrived();
  bool assetExists(const std::string& file);
  const std::string& assetRoot() const { return assetRoot_; }
  /// The texture for an image name, loaded on first use and cached.
  int imageTexture(const std::string& file);
  /// An image name that will be drawn soon (an overlay the next moments may open): its file
  /// starts loading now, away from the frames where the renderer can, so that the frame that
  /// first draws it does not also decode it. Nothing changes in what is drawn.
  void prepareImage(const std::string& file);
  void releaseTexture(int id);

  /// Text pixels one frame may rasterise (DrawContext::textPixelsLeft): two or three
  /// milliseconds of work, a screen of lines at 1024 x 768, a third of one at 2048 x 1536.
  static constexpr long kTextPixelsPerFrame = 1L << 20;
  /// Draws the Stage and the system layer. A frame that would draw exactly what the last one
  /// drew sends nothing (the renderer's output still holds it) and returns false; true when the
  /// frame was drawn and wants presenting. `whole`: texts rasterise all they show however much
  /// that is (a screenshot), instead of their share of kTextPixelsPerFrame.
  bool render(float clearR = 0, float clearG = 0, float clearB = 0, bool whole = false);
  /// The renderer's output no longer holds the last frame (a window uncovered, a new back
  /// buffer): the next render draws in full.
  void invalidate() { stale_ = true; }
  /// The parts of the output the last drawn frame drew again; nullopt when it drew all of it.
  const std::optional<Damage>& lastDamage() const { return damage_; }
  /// True when the last drawn frame was drawn over the renderer's kept layer.
  bool lastDrawnOverLayer() const { return overLayer_; }

  /// Top-most object under canvas point p that has a touch listener, looking into `root`.
  std::shared_ptr<DisplayObject> hitTest(Group& root, Point p);

  /// Keeps a removed object alive until flushRetired() (end of the frame).
  void retire(ObjectPtr p) { retired_.push_back(std::move(p)); }
  void flushRetired();

 private:
  /// Drops what was looked up of the pictures: files, chosen variants, loaded textures.
  void forgetPictures();
  struct Hit {
    bool any = false;
    std::shared_ptr<DisplayObject> target;
  };
  Hit hitIn(const ObjectPtr& obj, Point p, bool parentHidden);

  Fonts& fonts_;
  EventLog& log_;
  std::string assetRoot_;
  Renderer* renderer_ = nullptr;
  ScreenFit fit_;
  bool canvasSet_ = false;
  GroupPtr mount_, stage_, system_;
  Color defaultFill_ = Color::grey(1);
  std::string defaultFont_ = "sans";
  std::unordered_map<std::string, std::string> resolved_;
  std::unordered_map<std::string, bool> exists_;
  std::unordered_map<std::string, int> textures_;
  std::vector<ObjectPtr> retired_;
  DrawList frame_, last_;  ///< the frame being drawn, the one the output holds
  /// The frame whose first layerSplit_ commands the renderer's kept layer holds; none when 0.
  DrawList layer_;
  size_t layerSplit_ = 0;
  bool overLayer_ = false;
  bool stale_ = true;
  std::optional<Damage> damage_;
};

}  // namespace eng

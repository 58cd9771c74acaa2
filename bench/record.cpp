// The wrapped kit functions: the linker sends every game call of a drawing function to
// __wrap_<name>, and __real_<name> is the kit's own. Outside recording they only pass the call on,
// so timing the game's own draw functions times the kit.
#include "record.h"

#include <cmath>
#include <memory>

namespace {

bool recording = false;
bool skipPresent = false;
RecordedView currentView;
std::vector<DrawCall> calls;

void keep(const DrawCall& call) {
  DrawCall c = call;
  c.view = currentView;
  if (c.image) c.tint = c.image->tint;
  calls.push_back(c);
}

DrawCall copyCall(CallKind kind, KitImage* image, float sx1, float sy1, float sx2, float sy2,
                  int dx, int dy, bool flipX, bool flipY) {
  DrawCall c;
  c.kind = kind;
  c.image = image;
  c.sx1 = sx1;
  c.sy1 = sy1;
  c.sx2 = sx2;
  c.sy2 = sy2;
  c.dx = dx;
  c.dy = dy;
  c.flipX = flipX;
  c.flipY = flipY;
  return c;
}

// The first pixel whose centre is at or beyond e.
int firstCentre(float e) {
  return int(std::ceil(e - 0.5f));
}

int clampTo(int v, int size) {
  return v < 0 ? 0 : (v > size ? size : v);
}

}  // namespace

CallFootprint footprintOf(const DrawCall& c) {
  CallFootprint f;
  if (c.kind == CallKind::View) {
    if (c.clear) {
      f.x1 = f.px1 = ScreenWidth;
      f.y1 = f.py1 = ScreenHeight;
    }
    return f;
  }
  // The rectangle on the virtual screen, scaled about its centre for the scaled copies.
  float left, top, right, bottom;
  if (c.kind == CallKind::Fill) {
    left = c.sx1;
    top = c.sy1;
    right = c.sx2;
    bottom = c.sy2;
  } else {
    float w = std::floor(c.sx2 - c.sx1), h = std::floor(c.sy2 - c.sy1);
    float scale = c.kind == CallKind::Scaled ? c.zoom : 1.0f;
    float cx = float(c.dx) + w / 2.0f, cy = float(c.dy) + h / 2.0f;
    left = cx + scale * (float(c.dx) - cx);
    right = cx + scale * (float(c.dx) + w - cx);
    top = cy + scale * (float(c.dy) - cy);
    bottom = cy + scale * (float(c.dy) + h - cy);
  }
  // The view: about the middle of the screen, offset y pointing up.
  const RecordedView& v = c.view;
  auto sx = [&](float x) { return 400.0f + v.zoom * (x + v.offsetX - 400.0f); };
  auto sy = [&](float y) { return 300.0f + v.zoom * (y - v.offsetY - 300.0f); };
  f.x0 = std::fmin(sx(left), sx(right));
  f.x1 = std::fmax(sx(left), sx(right));
  f.y0 = std::fmin(sy(top), sy(bottom));
  f.y1 = std::fmax(sy(top), sy(bottom));
  f.px0 = clampTo(firstCentre(std::fmax(f.x0, -4.0f)), ScreenWidth);
  f.px1 = clampTo(firstCentre(std::fmin(f.x1, ScreenWidth + 4.0f)), ScreenWidth);
  f.py0 = clampTo(firstCentre(std::fmax(f.y0, -4.0f)), ScreenHeight);
  f.py1 = clampTo(firstCentre(std::fmin(f.y1, ScreenHeight + 4.0f)), ScreenHeight);
  return f;
}

void startRecording() {
  calls.clear();
  recording = true;
}

const std::vector<DrawCall>& stopRecording() {
  recording = false;
  return calls;
}

void setSkipPresent(bool skip) {
  skipPresent = skip;
}

// The mangled names are those of the declarations in kit/kit.h; cmake/bench.cmake lists the same.
extern "C" {

void __real__Z16setViewTransformffffb(float, float, float, float, bool);
void __real__Z12presentFramebb(bool, bool);
void __real__Z13drawImageRectP8KitImageffffiibb(KitImage*, float, float, float, float, int, int,
                                                bool, bool);
void __real__Z20drawImageRectBlendedP8KitImageffffiibb(KitImage*, float, float, float, float, int,
                                                       int, bool, bool);
void __real__Z15drawImageRectExP8KitImageffffiifffbb(KitImage*, float, float, float, float, int,
                                                     int, float, float, float, bool, bool);
void __real__Z8fillRectffffffff(float, float, float, float, float, float, float, float);
bool __real__Z13showKeptLayerv();

void __wrap__Z16setViewTransformffffb(float offsetX, float offsetY, float angle, float zoom,
                                      bool clear) {
  currentView = RecordedView{offsetX, offsetY, angle, zoom};
  if (recording) {
    DrawCall c;
    c.kind = CallKind::View;
    c.clear = clear;
    keep(c);
  }
  __real__Z16setViewTransformffffb(offsetX, offsetY, angle, zoom, clear);
}

void __wrap__Z12presentFramebb(bool pauseWhileInactive, bool resetView) {
  if (resetView) currentView = RecordedView();
  if (!skipPresent) __real__Z12presentFramebb(pauseWhileInactive, resetView);
}

void __wrap__Z13drawImageRectP8KitImageffffiibb(KitImage* image, float sx1, float sy1, float sx2,
                                                float sy2, int dx, int dy, bool flipX, bool flipY) {
  if (recording) keep(copyCall(CallKind::Opaque, image, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY));
  __real__Z13drawImageRectP8KitImageffffiibb(image, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
}

void __wrap__Z20drawImageRectBlendedP8KitImageffffiibb(KitImage* image, float sx1, float sy1,
                                                       float sx2, float sy2, int dx, int dy,
                                                       bool flipX, bool flipY) {
  if (recording) keep(copyCall(CallKind::Blended, image, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY));
  __real__Z20drawImageRectBlendedP8KitImageffffiibb(image, sx1, sy1, sx2, sy2, dx, dy, flipX,
                                                    flipY);
}

void __wrap__Z15drawImageRectExP8KitImageffffiifffbb(KitImage* image, float sx1, float sy1,
                                                     float sx2, float sy2, int dx, int dy,
                                                     float angle, float zoom, float opacity,
                                                     bool flipX, bool flipY) {
  if (recording) {
    DrawCall c = copyCall(CallKind::Scaled, image, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
    c.angle = angle;
    c.zoom = zoom;
    c.opacity = opacity;
    keep(c);
  }
  __real__Z15drawImageRectExP8KitImageffffiifffbb(image, sx1, sy1, sx2, sy2, dx, dy, angle, zoom,
                                                  opacity, flipX, flipY);
}

void __wrap__Z8fillRectffffffff(float x1, float y1, float x2, float y2, float r, float g, float b,
                                float a) {
  if (recording) {
    DrawCall c;
    c.kind = CallKind::Fill;
    c.sx1 = x1;
    c.sy1 = y1;
    c.sx2 = x2;
    c.sy2 = y2;
    c.colour[0] = r;
    c.colour[1] = g;
    c.colour[2] = b;
    c.colour[3] = a;
    keep(c);
  }
  __real__Z8fillRectffffffff(x1, y1, x2, y2, r, g, b, a);
}

// Showing the kept layer is recorded as what it stands for: an opaque copy of a whole-screen
// picture at 1:1, which the peer replays as a copy of a texture it keeps (as an SDL program
// keeping its grid in a target texture would) and the floor as a memcpy of the whole screen.
bool __wrap__Z13showKeptLayerv() {
  if (recording && keptLayerPixels()) {
    // A picture of its own for every recording, kept to the end (as the rows' pictures are), so
    // the peer's texture of one layer is never taken for another's.
    static std::vector<std::unique_ptr<KitImage>> layerPictures;
    layerPictures.push_back(std::make_unique<KitImage>());
    KitImage& picture = *layerPictures.back();
    picture.width = ScreenWidth;
    picture.height = ScreenHeight;
    const uint8_t* pixels = keptLayerPixels();
    picture.rgba.assign(pixels, pixels + size_t(ScreenWidth) * ScreenHeight * 4);
    DrawCall c = copyCall(CallKind::Opaque, &picture, 0, 0, float(ScreenWidth), float(ScreenHeight),
                          0, 0, false, false);
    c.view = RecordedView();
    calls.push_back(c);
  }
  return __real__Z13showKeptLayerv();
}

}  // extern "C"

// Still frames: a frame whose calls are the same as last time is shown from the picture they drew
// then. The calls are noted, not drawn, while the frame's drawing function runs; only when they
// differ from the kept ones are they drawn, in the order they came.
#include <cstring>

#include "kit/kit.h"
#include "kit/raster.h"
#include "kit/raster_place.h"

bool rasterNoting = false;
bool rasterDrawingAfresh = false;

namespace {

constexpr size_t FrameBytes = size_t(ScreenWidth) * ScreenHeight * 4;

enum class NotedKind : uint32_t { View, Fill, Opaque, Blended, Scaled };

constexpr uint32_t FlipX = 1, FlipY = 2, TintOn = 4, Clears = 8;

// One call with everything that decides its pixels. No padding, and every byte is set, so two
// calls are the same exactly when their bytes are.
struct NotedCall {
  KitImage* image;        // copies; null otherwise
  uint64_t pixelsSerial;  // the picture's pixels as they were
  // View: offset x, y, angle, zoom. Fill: corners x1, y1, x2, y2 and colour r, g, b, a. Copy:
  // source x1, y1, x2, y2, angle, zoom, opacity and the picture's tint r, g, b, a.
  float value[12];  // the last unused, 0
  int32_t dx, dy;
  NotedKind kind;
  uint32_t flags;
};
static_assert(sizeof(NotedCall) == 2 * 8 + 12 * 4 + 4 * 4, "calls are compared byte for byte");

// Far more than the menu's some 1,500 calls; a frame with more is drawn as it comes.
constexpr int MostCalls = 4096;

struct StillFrames {
  NotedCall calls[2][MostCalls];
  int noting = 0;  // the set being noted; the other is the kept picture's
  int count[2] = {0, 0};
  bool kept = false;
  uint8_t picture[FrameBytes];
};
StillFrames still;

bool note(const NotedCall& call) {
  int& count = still.count[still.noting];
  if (count == MostCalls) {
    rasterDrawNotedNow();
    return false;
  }
  still.calls[still.noting][count++] = call;
  return true;
}

void drawNoted(const NotedCall& c) {
  const float* v = c.value;
  if (c.kind == NotedKind::View) {
    rasterSetViewTransform(v[0], v[1], v[2], v[3], (c.flags & Clears) != 0);
    return;
  }
  if (c.kind == NotedKind::Fill) {
    rasterFillRect(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    return;
  }
  const RasterCopyKind kind = c.kind == NotedKind::Opaque    ? RasterCopyKind::Opaque
                              : c.kind == NotedKind::Blended ? RasterCopyKind::Blended
                                                             : RasterCopyKind::Scaled;
  const bool flipX = (c.flags & FlipX) != 0, flipY = (c.flags & FlipY) != 0;
  if (c.image == nullptr) {
    rasterCopy(kind, nullptr, v, c.dx, c.dy, v[4], v[5], v[6], flipX, flipY);
    return;
  }
  // The tint as it was when the call came; the picture keeps the one it has now.
  const KitTint now = c.image->tint;
  c.image->tint.on = (c.flags & TintOn) != 0;
  c.image->tint.r = v[7];
  c.image->tint.g = v[8];
  c.image->tint.b = v[9];
  c.image->tint.a = v[10];
  rasterCopy(kind, c.image, v, c.dx, c.dy, v[4], v[5], v[6], flipX, flipY);
  c.image->tint = now;
}

NotedCall blankCall(NotedKind kind) {
  NotedCall c;
  std::memset(&c, 0, sizeof c);
  c.kind = kind;
  return c;
}

// The kept picture becomes the frame: every pixel is written, so no pending clear or older
// picture matters, and all of it differs from the kept layer.
void showStillPicture() {
  std::memcpy(rasterFrame.pixels, still.picture, FrameBytes);
  for (int& from : rasterPending.clearFrom) from = ScreenWidth;
  rasterPending.any = false;
  rasterPending.stale = false;
  rasterDrawn.whole = true;
}

// Whether the calls just noted start from black and are those of the kept picture.
bool sameAsKept(bool startsClear) {
  const int now = still.noting, kept = 1 - now;
  return still.kept && startsClear && still.count[now] == still.count[kept] &&
         std::memcmp(still.calls[now], still.calls[kept], sizeof(NotedCall) * still.count[now]) ==
             0;
}

}  // namespace

bool rasterNoteView(float offsetX, float offsetY, float angle, float zoom, bool clear) {
  NotedCall c = blankCall(NotedKind::View);
  const float value[4] = {offsetX, offsetY, angle, zoom};
  std::memcpy(c.value, value, sizeof value);
  c.flags = clear ? Clears : 0;
  return note(c);
}

bool rasterNoteCopy(RasterCopyKind kind, KitImage* image, const float source[4], int dx, int dy,
                    float angle, float zoom, float opacity, bool flipX, bool flipY) {
  // Pixels the kit did not load could change unseen, and a call reading them is never kept.
  if (image != nullptr && image->pixelsSerial == 0) {
    rasterDrawNotedNow();
    return false;
  }
  NotedCall c = blankCall(kind == RasterCopyKind::Opaque    ? NotedKind::Opaque
                          : kind == RasterCopyKind::Blended ? NotedKind::Blended
                                                            : NotedKind::Scaled);
  c.image = image;
  std::memcpy(c.value, source, 4 * sizeof(float));
  c.value[4] = angle;
  c.value[5] = zoom;
  c.value[6] = opacity;
  if (image != nullptr) {
    c.pixelsSerial = image->pixelsSerial;
    const KitTint& tint = image->tint;
    c.value[7] = tint.r;
    c.value[8] = tint.g;
    c.value[9] = tint.b;
    c.value[10] = tint.a;
    c.flags |= tint.on ? TintOn : 0;
  }
  c.dx = dx;
  c.dy = dy;
  c.flags |= (flipX ? FlipX : 0) | (flipY ? FlipY : 0);
  return note(c);
}

bool rasterNoteFill(const float corners[4], const float colour[4]) {
  NotedCall c = blankCall(NotedKind::Fill);
  std::memcpy(c.value, corners, 4 * sizeof(float));
  std::memcpy(c.value + 4, colour, 4 * sizeof(float));
  return note(c);
}

void rasterDrawNotedNow() {
  if (!rasterNoting) return;
  rasterNoting = false;
  const int now = still.noting;
  for (int i = 0; i < still.count[now]; ++i) drawNoted(still.calls[now][i]);
  // The rest of the frame is drawn as it comes, and the frame is not kept.
  still.count[now] = 0;
}

bool drawStillFrame(void (*draw)()) {
  // Afresh, or inside another still frame (whose noting takes these calls too): drawn as it comes.
  if (rasterDrawingAfresh || rasterNoting) {
    draw();
    return false;
  }
  const int now = still.noting;
  still.count[now] = 0;
  rasterNoting = true;
  draw();
  if (!rasterNoting) {  // drawn as it came
    still.kept = false;
    return false;
  }
  rasterNoting = false;
  const NotedCall* calls = still.calls[now];
  const bool startsClear =
      still.count[now] > 0 && calls[0].kind == NotedKind::View && (calls[0].flags & Clears) != 0;
  if (sameAsKept(startsClear)) {
    showStillPicture();
    return true;
  }
  for (int i = 0; i < still.count[now]; ++i) drawNoted(calls[i]);
  still.kept = startsClear;
  if (startsClear) {
    std::memcpy(still.picture, rasterFramebuffer(), FrameBytes);
    still.noting = 1 - now;
  }
  return false;
}

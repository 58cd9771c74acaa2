// How large a new window is, how the 800 x 600 picture sits in a window or on a whole screen, and
// how the window's points map back to the game's screen. Plain arithmetic, kept apart from SDL so
// that it can be checked without a window.
#include <algorithm>
#include <cstdlib>

#include "kit/backend.h"

int kitWholeScale(int availableWidth, int availableHeight) {
  const int scale = std::min(availableWidth / ScreenWidth, availableHeight / ScreenHeight);
  return scale < 1 ? 1 : scale;
}

int kitScaleOverride(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // A word that is not a whole number from 1 to 16 leaves the choice to the desktop.
  if (*end != '\0' || value < 1 || value > 16) return 0;
  return (int)value;
}

KitViewport kitFitPicture(int outputWidth, int outputHeight) {
  KitViewport view;
  // As large as fits with the 4:3 shape kept: the whole width when the output is narrower than
  // 4:3, else the whole height. A size that is a whole multiple comes out as exactly that.
  if ((long)outputWidth * ScreenHeight <= (long)outputHeight * ScreenWidth) {
    view.width = outputWidth > 0 ? outputWidth : 1;
    view.height = (int)((long)view.width * ScreenHeight / ScreenWidth);
  } else {
    view.height = outputHeight > 0 ? outputHeight : 1;
    view.width = (int)((long)view.height * ScreenWidth / ScreenHeight);
  }
  if (view.height < 1) view.height = 1;
  if (view.width < 1) view.width = 1;
  view.x = (outputWidth - view.width) / 2;
  view.y = (outputHeight - view.height) / 2;
  return view;
}

int kitSharpStep(const KitViewport& view) {
  return kitWholeScale(view.width, view.height);
}

bool kitWholeMultiple(const KitViewport& view) {
  const int step = kitSharpStep(view);
  return view.width == ScreenWidth * step && view.height == ScreenHeight * step;
}

KitWindowSize kitWindowSizeFor(int usableWidth, int usableHeight, int frameWidth, int frameHeight,
                               int chosenScale) {
  const int roomW = usableWidth - frameWidth, roomH = usableHeight - frameHeight;
  KitWindowSize size;
  if (chosenScale > 0 && ScreenWidth * chosenScale <= roomW &&
      ScreenHeight * chosenScale <= roomH) {
    size.width = ScreenWidth * chosenScale;
    size.height = ScreenHeight * chosenScale;
    return size;
  }
  // Asked for nothing, or for more than the desktop holds: as large as fits.
  const KitViewport fit = kitFitPicture(roomW, roomH);
  size.width = fit.width;
  size.height = fit.height;
  return size;
}

namespace {

// Division that rounds toward minus infinity, so that points left of or above the picture stay
// negative (-1 of a twice-scaled window is -1 of the game's screen, not 0).
int floorDiv(long a, long b) {
  long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return (int)q;
}

}  // namespace

int kitMapToScreenX(const KitViewport& view, int windowX) {
  return floorDiv((long)(windowX - view.x) * ScreenWidth, view.width);
}

int kitMapToScreenY(const KitViewport& view, int windowY) {
  return floorDiv((long)(windowY - view.y) * ScreenHeight, view.height);
}

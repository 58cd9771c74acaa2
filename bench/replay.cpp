/*
 * Replays recorded draw calls in two ways for comparison: through SDL's software renderer into a
 * surface in memory, and as bare memset and memcpy into the kit's framebuffer. Both take each
 * call's place on the screen from footprintOf, the peer using the unclipped rectangle and the
 * floor the clipped pixels. openPeer must come before peerReplay and peerPixels, which share its
 * renderer and surface. Textures are kept by picture address, so a picture has to stay in place,
 * with its pixels unchanged, between replays.
 */
#include "replay.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

SDL_Surface* surface = nullptr;
SDL_Renderer* renderer = nullptr;
// One texture per picture, made on first use and kept: the game keeps its pictures loaded too.
std::map<const KitImage*, SDL_Texture*> textures;

SDL_Texture* textureOf(const KitImage* image) {
  auto found = textures.find(image);
  if (found != textures.end()) return found->second;
  // RGBA32 means the bytes r, g, b, a in memory order on any machine, matching the rgba data
  // uploaded below at 4 bytes a pixel.
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     image->width, image->height);
  if (t == nullptr) {
    std::fprintf(stderr, "peer: cannot make a texture: %s\n", SDL_GetError());
    std::exit(1);
  }
  SDL_UpdateTexture(t, nullptr, image->rgba.data(), image->width * 4);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  textures[image] = t;
  return t;
}

// Maps 0..1 to 0..255, rounding to nearest: 0.5 gives 127.5 and so 128. The negated test also
// sends NaN to 0, before lround could see it.
Uint8 byteOf(float unit) {
  if (!(unit > 0.0f)) return 0;
  if (unit >= 1.0f) return 255;
  return Uint8(std::lround(unit * 255.0f));
}

void peerCopy(const DrawCall& c) {
  const KitImage* image = c.image;
  if (image == nullptr || image->width <= 0 || image->height <= 0) return;
  // A scaled copy with no size or no opacity shows nothing, so it returns before a texture is
  // made.
  if (c.kind == CallKind::Scaled && (c.zoom == 0.0f || !(c.opacity > 0.0f))) return;
  CallFootprint f = footprintOf(c);
  SDL_Texture* t = textureOf(image);
  SDL_Rect src{int(std::floor(c.sx1)), int(std::floor(c.sy1)), int(c.sx2 - c.sx1),
               int(c.sy2 - c.sy1)};
  SDL_FRect dst{f.x0, f.y0, f.x1 - f.x0, f.y1 - f.y0};
  if (c.kind == CallKind::Opaque) {
    // Blend mode and both mods stay with the texture, which other kinds of call share, so every
    // copy sets all three; otherwise a tint from an earlier blended copy would carry over.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  } else {
    const KitTint& tint = c.tint;
    float opacity = c.kind == CallKind::Scaled ? std::fmin(c.opacity, 1.0f) : 1.0f;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, byteOf(tint.on ? tint.r : 1.0f), byteOf(tint.on ? tint.g : 1.0f),
                           byteOf(tint.on ? tint.b : 1.0f));
    // Tint alpha and opacity multiply: 0.5 and 0.5 give 0.25, sent as 64. Opacity above 1 was
    // already cut to 1.
    SDL_SetTextureAlphaMod(t, byteOf((tint.on ? tint.a : 1.0f) * opacity));
  }
  int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
  // footprintOf leaves rotation out, so it is added here in degrees; the null point makes SDL turn
  // the picture about the centre of dst.
  double angle = double(c.angle) + double(c.view.angle);
  if (flip == 0 && angle == 0.0)
    SDL_RenderCopyF(renderer, t, &src, &dst);
  else
    SDL_RenderCopyExF(renderer, t, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
}

void peerFill(const DrawCall& c) {
  float a = c.colour[3];
  if (!(a > 0.0f)) return;
  CallFootprint f = footprintOf(c);
  // A solid fill needs no blending, so it is written straight over what is there.
  SDL_SetRenderDrawBlendMode(renderer, a < 1.0f ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, byteOf(c.colour[0]), byteOf(c.colour[1]), byteOf(c.colour[2]),
                         byteOf(a));
  SDL_FRect dst{f.x0, f.y0, f.x1 - f.x0, f.y1 - f.y0};
  SDL_RenderFillRectF(renderer, &dst);
}

// The floor's source: a frame's worth of bytes to copy from.
uint8_t floorSource[ScreenWidth * ScreenHeight * 4];

}  // namespace

void openPeer() {
  // A second call keeps the renderer and the textures that belong to it.
  if (renderer) return;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  surface =
      SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    std::fprintf(stderr, "peer: no software renderer: %s\n", SDL_GetError());
    std::exit(1);
  }
}

void peerReplay(const std::vector<DrawCall>& calls) {
  for (const DrawCall& c : calls) {
    switch (c.kind) {
      case CallKind::View:
        // A view change without a clear draws nothing: each later call carries its own view, which
        // footprintOf applies.
        if (c.clear) {
          SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
          SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
          SDL_RenderClear(renderer);
        }
        break;
      case CallKind::Fill:
        peerFill(c);
        break;
      default:
        peerCopy(c);
        break;
    }
  }
  // SDL may queue draw commands; flushing carries them out, so the pixels are complete for
  // peerPixels and the work falls inside the timed loop.
  SDL_RenderFlush(renderer);
}

// Points into the live surface, so the next replay changes what it shows.
const uint8_t* peerPixels() {
  return static_cast<const uint8_t*>(surface->pixels);
}

void floorReplay(const std::vector<DrawCall>& calls) {
  uint8_t* fb = kitFramebuffer();
  for (const DrawCall& c : calls) {
    CallFootprint f = footprintOf(c);
    // Also drops views without a clear, whose footprint is empty, so a View that gets past here is
    // a full-screen clear.
    if (f.empty()) continue;
    size_t bytes = size_t(f.px1 - f.px0) * 4;
    for (int y = f.py0; y < f.py1; ++y) {
      // Byte offset of the row's first pixel: px0 10 on row 2 gives (2 * 800 + 10) * 4 = 6440. The
      // source has the framebuffer's layout, so one offset serves both.
      size_t at = (size_t(y) * ScreenWidth + f.px0) * 4;
      if (c.kind == CallKind::View || c.kind == CallKind::Fill)
        std::memset(fb + at, 0x40, bytes);
      else
        std::memcpy(fb + at, floorSource + at, bytes);
    }
  }
  // Makes the compiler treat the written bytes as used, so the copies cannot be optimized away.
  benchmark::DoNotOptimize(fb);
  benchmark::ClobberMemory();
}

// Counts overdraw: two full-screen fills of 800 x 600 add up to 960000 pixels.
long long pixelsWritten(const std::vector<DrawCall>& calls) {
  long long n = 0;
  for (const DrawCall& c : calls) {
    CallFootprint f = footprintOf(c);
    if (!f.empty()) n += (long long)(f.px1 - f.px0) * (f.py1 - f.py0);
  }
  return n;
}

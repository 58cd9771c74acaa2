// PNG pictures: decoding into RGBA for the pictures the game draws, and writing RGBA frames for
// screenshots and the build's picture generators. Everything goes through libpng's simplified
// png_image interface, which catches libpng's own errors and reports them as a zero result.
#include <png.h>

#include <cstdio>
#include <cstring>

#include "kit/files.h"
#include "kit/kit.h"

namespace {

// A header may claim any size; a corrupt or hostile file must not make us allocate gigabytes
// before the decoder finds out the data is missing. The game's largest picture is far smaller.
constexpr png_uint_32 MaxSide = 8192;
constexpr size_t MaxPixels = size_t(4096) * 4096;

bool sizeAcceptable(png_uint_32 width, png_uint_32 height) {
  if (width == 0 || height == 0 || width > MaxSide || height > MaxSide) return false;
  return size_t(width) * height <= MaxPixels;
}

// Finishes a read begun on `image`: decodes to 8-bit RGBA, top row first. On any failure the
// output is left empty. The png_image is always released.
bool finishRead(png_image& image, int& width, int& height, std::vector<uint8_t>& rgba) {
  width = 0;
  height = 0;
  rgba.clear();
  if (!sizeAcceptable(image.width, image.height)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  png_image_free(&image);
  width = int(image.width);
  height = int(image.height);
  rgba.swap(pixels);
  return true;
}

void emptyImage(KitImage* image) {
  image->width = 0;
  image->height = 0;
  image->rgba.clear();
  image->rgba.shrink_to_fit();
}

}  // namespace

bool readPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // libpng's own *_from_file would open the name with the narrow fopen.
  std::FILE* file = openRegularFile(path);
  if (file == nullptr || !png_image_begin_read_from_stdio(&image, file)) {
    png_image_free(&image);
    if (file != nullptr) std::fclose(file);
    width = 0;
    height = 0;
    rgba.clear();
    return false;
  }
  const bool ok = finishRead(image, width, height, rgba);
  std::fclose(file);
  return ok;
}

static bool readPngMemory(const uint8_t* bytes, size_t size, int& width, int& height,
                          std::vector<uint8_t>& rgba) {
  width = 0;
  height = 0;
  rgba.clear();
  if (bytes == nullptr || size == 0) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, size)) {
    png_image_free(&image);
    return false;
  }
  return finishRead(image, width, height, rgba);
}

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba) {
  if (rgba == nullptr || width <= 0 || height <= 0) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGBA;
  std::FILE* file = openFile(path, "wb");
  if (file == nullptr) return false;
  bool ok = png_image_write_to_stdio(&image, file, 0, rgba, 0, nullptr) != 0;
  png_image_free(&image);
  ok = ok && std::fflush(file) == 0 && std::ferror(file) == 0;
  ok = std::fclose(file) == 0 && ok;
  // As libpng's own write to a named file does: no half-written picture is left.
  if (!ok) removeFile(path);
  return ok;
}

// Pictures loaded without their alpha (the tiles) are only ever copied opaquely; storing them
// fully opaque keeps every draw of them well defined all the same.
static void dropAlpha(KitImage* image) {
  for (size_t i = 3; i < image->rgba.size(); i += 4) image->rgba[i] = 255;
}

bool loadImage(KitImage* image, const std::string& path, bool fullDepth, bool keepAlpha) {
  // Only 8 bits per channel are ever stored; fullDepth false would ask for less, never more.
  (void)fullDepth;
  if (image == nullptr) return false;
  emptyImage(image);
  if (!readPng(path, image->width, image->height, image->rgba)) {
    emptyImage(image);
    return false;
  }
  if (!keepAlpha) dropAlpha(image);
  return true;
}

bool loadImageFromMemory(KitImage* image, const uint8_t* bytes, size_t size) {
  if (image == nullptr) return false;
  emptyImage(image);
  if (!readPngMemory(bytes, size, image->width, image->height, image->rgba)) {
    emptyImage(image);
    return false;
  }
  return true;
}

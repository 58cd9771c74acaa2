// PNG pictures: decoding into RGBA for the pictures the game draws, and writing RGBA frames for
// screenshots and the build's picture generators. Everything goes through libpng's simplified
// png_image interface, which catches libpng's own errors and reports them as a zero result.
#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "kit/backend.h"
#include "kit/file_errors.h"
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

// Opens path and reads the PNG's header into image: no more than libpng's own small structures
// and the few small chunks pngChunksBounded lets through are allocated. On success the file stays
// open for finishRead; on failure everything is released.
bool beginRead(const std::string& path, png_image& image, std::FILE*& file) {
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // libpng's own *_from_file would open the name with the narrow fopen.
  file = openRegularFile(path);
  if (file != nullptr && pngChunksBounded(file) && png_image_begin_read_from_stdio(&image, file) &&
      sizeAcceptable(image.width, image.height)) {
    return true;
  }
  png_image_free(&image);
  if (file != nullptr) std::fclose(file);
  file = nullptr;
  return false;
}

// Finishes a read begun on `image`: decodes to 8-bit RGBA, top row first, when the pixels take no
// more than mostBytes and their memory can be had. On any failure the output is left empty. The
// png_image is always released.
bool finishRead(png_image& image, size_t mostBytes, int& width, int& height,
                std::vector<uint8_t>& rgba) {
  width = 0;
  height = 0;
  rgba.clear();
  image.format = PNG_FORMAT_RGBA;
  const size_t bytes = PNG_IMAGE_SIZE(image);
  std::vector<uint8_t> pixels;
  bool ok = bytes <= mostBytes;
  if (ok) {
    // Memory the system will not give (a limit on the process) fails this picture, not the game.
    try {
      pixels.resize(bytes);
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  ok = ok && png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
  png_image_free(&image);
  if (!ok) return false;
  width = int(image.width);
  height = int(image.height);
  rgba.swap(pixels);
  return true;
}

void emptyImage(KitImage* image) {
  picturePixelsChange(image);
  releasePictureBytes(image);
  image->width = 0;
  image->height = 0;
  image->rgba.clear();
  image->rgba.shrink_to_fit();
}

}  // namespace

bool readPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
  png_image image;
  std::FILE* file = nullptr;
  if (!beginRead(path, image, file)) {
    width = 0;
    height = 0;
    rgba.clear();
    return false;
  }
  const bool ok = finishRead(image, SIZE_MAX, width, height, rgba);
  std::fclose(file);
  return ok;
}

bool readPngSize(const std::string& path, int& width, int& height) {
  width = 0;
  height = 0;
  png_image image;
  std::FILE* file = nullptr;
  if (!beginRead(path, image, file)) return false;
  width = int(image.width);
  height = int(image.height);
  png_image_free(&image);
  std::fclose(file);
  return true;
}

static bool readPngMemory(const uint8_t* bytes, size_t size, size_t mostBytes, int& width,
                          int& height, std::vector<uint8_t>& rgba) {
  width = 0;
  height = 0;
  rgba.clear();
  if (bytes == nullptr || size == 0) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!pngChunksBounded(bytes, size) || !png_image_begin_read_from_memory(&image, bytes, size) ||
      !sizeAcceptable(image.width, image.height)) {
    png_image_free(&image);
    return false;
  }
  return finishRead(image, mostBytes, width, height, rgba);
}

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba,
              std::string* reason) {
  if (reason != nullptr) reason->clear();
  if (rgba == nullptr || width <= 0 || height <= 0) {
    if (reason != nullptr) *reason = "no picture to write";
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGBA;
  errno = 0;
  std::FILE* file = openFile(path, "wb");
  if (file == nullptr) {
    if (reason != nullptr) *reason = lastFileErrorText();
    return false;
  }
  bool ok = png_image_write_to_stdio(&image, file, 0, rgba, 0, nullptr) != 0;
  int error = errno;
  png_image_free(&image);
  ok = ok && std::fflush(file) == 0 && std::ferror(file) == 0;
  if (!ok && error == 0) error = errno;
  const bool closed = std::fclose(file) == 0;
  if (ok && !closed) error = errno;
  ok = closed && ok;
  // As libpng's own write to a named file does: no half-written picture is left.
  if (!ok) {
    removeFile(path);
    if (reason != nullptr) {
      *reason = error != 0 ? fileErrorText(std::error_code(error, std::generic_category()))
                           : "the picture could not be written";
    }
  }
  return ok;
}

// Pictures loaded without their alpha (the tiles) are only ever copied opaquely; storing them
// fully opaque keeps every draw of them well defined all the same.
static void dropAlpha(KitImage* image) {
  for (size_t i = 3; i < image->rgba.size(); i += 4) image->rgba[i] = 255;
}

// What the budget leaves for one more picture.
static size_t budgetLeft() {
  return pictureBytesHeld() < PictureMemoryBudget ? PictureMemoryBudget - pictureBytesHeld() : 0;
}

// Decodes the file into the (empty) picture within what the budget leaves.
static bool decodeWithinBudget(KitImage* image, const std::string& path) {
  // A picture the data check decoded at start-up is taken as it was decoded, under the same rule.
  if (takePictureDecodedAhead(path, image)) return image->rgba.size() <= budgetLeft();
  png_image png;
  std::FILE* file = nullptr;
  // The header is read and the budget checked before the pixels' memory is asked for.
  if (!beginRead(path, png, file)) return false;
  const bool ok = finishRead(png, budgetLeft(), image->width, image->height, image->rgba);
  std::fclose(file);
  return ok;
}

bool loadImage(KitImage* image, const std::string& path, bool fullDepth, bool keepAlpha) {
  // Only 8 bits per channel are ever stored; fullDepth false would ask for less, never more.
  (void)fullDepth;
  if (image == nullptr) return false;
  emptyImage(image);
  if (!decodeWithinBudget(image, path)) {
    emptyImage(image);
    return false;
  }
  holdPictureBytes(image);
  if (!keepAlpha) dropAlpha(image);
  return true;
}

bool loadImageFromMemory(KitImage* image, const uint8_t* bytes, size_t size) {
  if (image == nullptr) return false;
  emptyImage(image);
  if (!readPngMemory(bytes, size, budgetLeft(), image->width, image->height, image->rgba)) {
    emptyImage(image);
    return false;
  }
  holdPictureBytes(image);
  return true;
}

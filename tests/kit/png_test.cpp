// PNG reading and writing: round trips, and damaged files that must leave pictures empty.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <zlib.h>

#include "common/scratch_folder.h"
#include "kit/kit.h"

namespace {

// Every file of these tests lives in one folder of this test program's own.
std::string tempPath(const char* name) {
  static const ScratchFolder folder("bw_png");
  return (folder.path / name).string();
}

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A 3 x 2 picture whose every channel differs, so a swapped channel or a flipped row shows.
std::vector<uint8_t> samplePixels() {
  std::vector<uint8_t> p(3 * 2 * 4);
  for (size_t i = 0; i < p.size(); ++i) p[i] = uint8_t(i * 11 + 3);
  return p;
}

// A chunk of the PNG format: length, type, data, CRC.
std::vector<uint8_t> pngChunk(const char* type, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  const uint32_t length = uint32_t(data.size());
  for (int i = 3; i >= 0; --i) out.push_back(uint8_t(length >> (8 * i)));
  // Byte by byte: mingw's GCC 12 at -O3 takes a range insert into this vector for an overflow.
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(type[i]));
  for (uint8_t byte : data) out.push_back(byte);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  if (!data.empty()) crc = crc32(crc, data.data(), uInt(data.size()));
  for (int i = 3; i >= 0; --i) out.push_back(uint8_t(crc >> (8 * i)));
  return out;
}

// A text chunk's data: keyword, 0, then for zTXt the method and the text deflated, for iTXt the
// compression flag, method, empty language and translated keyword, then the text.
std::vector<uint8_t> textData(const char* type, size_t textBytes) {
  std::vector<uint8_t> data = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
  const std::vector<uint8_t> text(textBytes, 'a');
  const bool compressed = std::string(type) == "zTXt";
  if (std::string(type) == "iTXt") data.insert(data.end(), {0, 0, 0, 0});
  if (compressed) {
    data.push_back(0);
    uLongf size = compressBound(uLong(text.size()));
    std::vector<uint8_t> packed(size);
    compress(packed.data(), &size, text.data(), uLong(text.size()));
    data.insert(data.end(), packed.begin(), packed.begin() + long(size));
  } else {
    data.insert(data.end(), text.begin(), text.end());
  }
  return data;
}

// The file with `count` copies of a chunk put in right after its header chunk.
std::vector<uint8_t> withChunks(std::vector<uint8_t> file, const std::vector<uint8_t>& chunk,
                                int count) {
  const long afterHeader = 8 + 25;
  for (int i = 0; i < count; ++i)
    file.insert(file.begin() + afterHeader, chunk.begin(), chunk.end());
  return file;
}

TEST(Png, RoundTripKeepsEveryChannelAndRowOrder) {
  std::string path = tempPath("round.png");
  std::vector<uint8_t> pixels = samplePixels();
  ASSERT_TRUE(writePng(path, 3, 2, pixels.data()));
  int w = 0, h = 0;
  std::vector<uint8_t> back;
  ASSERT_TRUE(readPng(path, w, h, back));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(back, pixels);

  KitImage* image = createKitImage();
  ASSERT_TRUE(loadImage(image, path, true, true));
  EXPECT_EQ(image->rgba, pixels);
  // Without its alpha the picture keeps its colours and becomes opaque.
  ASSERT_TRUE(loadImage(image, path, true, false));
  for (size_t i = 0; i < pixels.size(); ++i)
    EXPECT_EQ(image->rgba[i], i % 4 == 3 ? 255 : pixels[i]) << i;

  std::vector<uint8_t> file = readBytes(path);
  ASSERT_TRUE(loadImageFromMemory(image, file.data(), file.size()));
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->rgba, pixels);
  destroyKitImage(image);
  std::remove(path.c_str());
}

TEST(Png, DamagedFilesLeaveThePictureEmpty) {
  std::string good = tempPath("good.png");
  std::vector<uint8_t> pixels = samplePixels();
  ASSERT_TRUE(writePng(good, 3, 2, pixels.data()));
  std::vector<uint8_t> file = readBytes(good);

  std::vector<uint8_t> truncated(file.begin(), file.begin() + long(file.size() / 2));
  std::vector<uint8_t> headerOnly(file.begin(), file.begin() + 8);
  std::vector<uint8_t> corrupt = file;
  for (size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;  // inside the data
  std::vector<uint8_t> notPng = {'h', 'e', 'l', 'l', 'o'};
  // A well-formed header claiming a 60000 x 60000 picture: libpng accepts the size, so only our
  // own limit stops a 14 GB allocation before the missing data is noticed.
  std::vector<uint8_t> huge = file;
  for (int i : {16, 20}) {
    huge[i] = 0;
    huge[i + 1] = 0;
    huge[i + 2] = 0xEA;
    huge[i + 3] = 0x60;
  }
  uLong crc = crc32(0, huge.data() + 12, 17);  // chunk type and data of IHDR
  for (int i = 0; i < 4; ++i) huge[29 + i] = uint8_t(crc >> (24 - 8 * i));

  // Many small comments that each inflate to 100 kB: libpng would keep them all in memory while
  // it reads the header (200 inflating to 8 MB each took 1.5 GB).
  const std::vector<uint8_t> comments =
      withChunks(file, pngChunk("zTXt", textData("zTXt", 100000)), 200);
  const std::vector<uint8_t> bulky =
      withChunks(file, pngChunk("tEXt", textData("tEXt", 300000)), 4);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {{"many compressed comments", comments},
               {"comments over a megabyte", bulky},
               {"truncated", truncated},
               {"header only", headerOnly},
               {"corrupt", corrupt},
               {"not a png", notPng},
               {"empty", {}},
               {"huge", huge}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = tempPath("bad.png");
    writeBytes(path, c.bytes);
    KitImage* image = createKitImage();
    ASSERT_TRUE(loadImage(image, good, true, true));  // it held a picture before
    EXPECT_FALSE(loadImage(image, path, true, true));
    EXPECT_EQ(image->width, 0);
    EXPECT_EQ(image->height, 0);
    EXPECT_TRUE(image->rgba.empty());
    ASSERT_TRUE(loadImage(image, good, true, true));
    EXPECT_FALSE(loadImageFromMemory(image, c.bytes.data(), c.bytes.size()));
    EXPECT_EQ(image->width, 0);
    EXPECT_TRUE(image->rgba.empty());
    int w = 1, h = 1;
    std::vector<uint8_t> out(4);
    EXPECT_FALSE(readPng(path, w, h, out));
    EXPECT_EQ(w, 0);
    EXPECT_TRUE(out.empty());
    destroyKitImage(image);
    std::remove(path.c_str());
  }

  KitImage* image = createKitImage();
  EXPECT_FALSE(loadImage(image, tempPath("missing.png"), true, true));
  EXPECT_EQ(image->width, 0);
  destroyKitImage(image);
  // A failed write says why, in the words a person reads on standard error.
  std::string reason;
  EXPECT_FALSE(writePng(tempPath("nowhere/x.png"), 3, 2, pixels.data(), &reason));
  EXPECT_EQ(reason, "its folder is missing");
  std::filesystem::create_directory(tempPath("folder.png"));
  EXPECT_FALSE(writePng(tempPath("folder.png"), 3, 2, pixels.data(), &reason));
#ifdef _WIN32
  // Windows refuses to open a folder for writing as it refuses a file it may not write.
  EXPECT_EQ(reason, "no permission to write");
#else
  EXPECT_EQ(reason, "a folder has its name");
#endif
  EXPECT_FALSE(writePng(tempPath("zero.png"), 0, 2, pixels.data(), &reason));
  EXPECT_FALSE(reason.empty());
  std::remove(good.c_str());
}

// What an editor puts beside the pixels (a few comments, one compressed, a colour profile's worth
// of bytes) does not stop a picture from loading.
TEST(Png, SmallChunksBesideThePixelsAreRead) {
  const std::string good = tempPath("chunks.png");
  std::vector<uint8_t> pixels = samplePixels();
  ASSERT_TRUE(writePng(good, 3, 2, pixels.data()));
  std::vector<uint8_t> file = readBytes(good);
  file = withChunks(file, pngChunk("tEXt", textData("tEXt", 200)), 3);
  file = withChunks(file, pngChunk("iTXt", textData("iTXt", 5000)), 1);
  file = withChunks(file, pngChunk("zTXt", textData("zTXt", 100000)), 2);
  writeBytes(good, file);
  KitImage* image = createKitImage();
  EXPECT_TRUE(loadImage(image, good, true, true));
  EXPECT_EQ(image->rgba, pixels);
  EXPECT_TRUE(loadImageFromMemory(image, file.data(), file.size()));
  EXPECT_EQ(image->rgba, pixels);
  destroyKitImage(image);
  std::remove(good.c_str());
}

// The size of a picture comes from its header alone (a header claiming 4096 x 4096 with the data of
// a 3 x 2 picture behind it is enough), and every loaded picture's bytes are counted against the
// budget until it is emptied, replaced or destroyed.
TEST(Png, HeaderSizeAndTheBudgetsCount) {
  const std::string good = tempPath("count.png");
  std::vector<uint8_t> pixels = samplePixels();
  ASSERT_TRUE(writePng(good, 3, 2, pixels.data()));
  int w = 0, h = 0;
  ASSERT_TRUE(readPngSize(good, w, h));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);

  std::vector<uint8_t> claim = readBytes(good);
  for (int i : {16, 20}) {
    claim[i] = 0;
    claim[i + 1] = 0;
    claim[i + 2] = 0x10;
    claim[i + 3] = 0;
  }
  uLong crc = crc32(0, claim.data() + 12, 17);
  for (int i = 0; i < 4; ++i) claim[29 + i] = uint8_t(crc >> (24 - 8 * i));
  const std::string large = tempPath("large.png");
  writeBytes(large, claim);
  ASSERT_TRUE(readPngSize(large, w, h));
  EXPECT_EQ(w, 4096);
  EXPECT_EQ(h, 4096);
  EXPECT_EQ(pictureBytes(w, h), uint64_t(64) << 20);
  EXPECT_FALSE(readPngSize(tempPath("missing.png"), w, h));
  EXPECT_EQ(w, 0);

  const size_t before = pictureBytesHeld();
  KitImage* a = createKitImage();
  KitImage* b = createKitImage();
  ASSERT_TRUE(loadImage(a, good, true, true));
  ASSERT_TRUE(loadImage(b, good, true, false));
  EXPECT_EQ(pictureBytesHeld(), before + 2 * pixels.size());
  ASSERT_TRUE(loadImage(a, good, true, true));  // replacing counts the picture once
  EXPECT_EQ(pictureBytesHeld(), before + 2 * pixels.size());
  EXPECT_FALSE(loadImage(b, large, true, true));  // a failed load gives the old picture's back
  EXPECT_EQ(pictureBytesHeld(), before + pixels.size());
  destroyKitImage(a);
  destroyKitImage(b);
  EXPECT_EQ(pictureBytesHeld(), before);
  std::remove(good.c_str());
  std::remove(large.c_str());
}

// A picture decoded ahead (by the data check at start-up) is what its first load gives, counted as
// held all along and taken once: the next load reads the file again.
TEST(Png, DecodedAheadIsTheFirstLoadOnce) {
  const std::vector<uint8_t> pixels = samplePixels();
  const std::string path = tempPath("ahead.png");
  ASSERT_TRUE(writePng(path, 3, 2, pixels.data()));
  const size_t before = pictureBytesHeld();
  ASSERT_TRUE(decodePictureAhead(path));
  EXPECT_TRUE(decodePictureAhead(path));  // named twice, kept once
  EXPECT_EQ(pictureBytesHeld(), before + pixels.size());
  EXPECT_FALSE(decodePictureAhead(tempPath("missing.png")));

  // The file changes after the check: the first load still takes what the check decoded, the
  // second one reads the file as it is now.
  const std::vector<uint8_t> changed(pixels.size(), 7);
  ASSERT_TRUE(writePng(path, 3, 2, changed.data()));
  KitImage* image = createKitImage();
  ASSERT_TRUE(loadImage(image, path, true, false));
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  std::vector<uint8_t> opaque = pixels;
  for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
  EXPECT_EQ(image->rgba, opaque);  // asked without its alpha: dropped as a load drops it
  EXPECT_EQ(pictureBytesHeld(), before + pixels.size());
  ASSERT_TRUE(loadImage(image, path, true, true));
  EXPECT_EQ(image->rgba, changed);
  destroyKitImage(image);
  EXPECT_EQ(pictureBytesHeld(), before);

  // What is never taken is let go, its bytes with it.
  ASSERT_TRUE(decodePictureAhead(path));
  const std::vector<uint8_t> third(pixels.size(), 90);
  ASSERT_TRUE(writePng(path, 3, 2, third.data()));
  dropPicturesDecodedAhead();
  EXPECT_EQ(pictureBytesHeld(), before);
  image = createKitImage();
  ASSERT_TRUE(loadImage(image, path, true, true));
  EXPECT_EQ(image->rgba, third);
  destroyKitImage(image);
  std::remove(path.c_str());
}

}  // namespace

// The chunks of a PNG file besides its pixels, looked over before libpng reads the file. libpng
// reads every text chunk and colour profile whole into memory while it reads the header, inflates
// the compressed ones up to 8 MB each, and keeps them all: a 1.5 MB file of 200 small compressed
// comments costs it 1.5 GB. The game draws none of them, so a file whose other chunks could cost
// more than a little memory is refused before libpng allocates anything for it: at most
// MaxOtherChunks of them, MaxOtherBytes in all, and at most MaxInflatedChunks compressed ones
// (zTXt, iCCP, a compressed iTXt). Any picture an editor saves stays well inside.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "kit/backend.h"

namespace {

constexpr int MaxOtherChunks = 64;
constexpr uint64_t MaxOtherBytes = uint64_t(1) << 20;
constexpr int MaxInflatedChunks = 2;
// The keyword (1 to 79 bytes), its 0 and the compression flag: enough of an iTXt to tell.
constexpr size_t ITxtLead = 81;
// A chunk length above 2^31 - 1 is no PNG's (libpng refuses the file itself); kept a little lower
// so that the seek past a chunk stays within a 32-bit long.
constexpr uint32_t MaxChunkLength = 0x7FFFFFFFu - 8;

uint32_t bigEndian32(const uint8_t* b) {
  return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}

bool typeIs(const uint8_t* head, const char* type) {
  return std::memcmp(head + 4, type, 4) == 0;
}

// True when an iTXt chunk's start (lead bytes of its data) says its text is compressed.
bool iTxtCompressed(const uint8_t* lead, size_t size) {
  const void* end = std::memchr(lead, 0, size);
  if (end == nullptr) return true;  // no keyword end in reach: libpng will refuse it anyway
  const size_t flag = size_t(static_cast<const uint8_t*>(end) - lead) + 1;
  return flag >= size || lead[flag] != 0;
}

struct Tally {
  int others = 0;
  uint64_t otherBytes = 0;
  int inflated = 0;

  // Counts a chunk; false once the file's other chunks are too many or too large.
  bool add(const uint8_t* head, bool compressedText) {
    if (typeIs(head, "IDAT")) return true;
    ++others;
    otherBytes += bigEndian32(head);
    if (typeIs(head, "zTXt") || typeIs(head, "iCCP") || compressedText) ++inflated;
    return others <= MaxOtherChunks && otherBytes <= MaxOtherBytes && inflated <= MaxInflatedChunks;
  }
};

}  // namespace

bool pngChunksBounded(std::FILE* file) {
  Tally tally;
  bool bounded = true;
  uint8_t head[8];
  if (std::fread(head, 1, 8, file) == 8) {  // the signature: libpng judges it
    while (bounded && std::fread(head, 1, 8, file) == 8) {
      const uint32_t length = bigEndian32(head);
      if (length > MaxChunkLength) break;
      uint8_t lead[ITxtLead];
      size_t read = 0;
      if (typeIs(head, "iTXt"))
        read = std::fread(lead, 1, length < ITxtLead ? length : ITxtLead, file);
      bounded = tally.add(head, typeIs(head, "iTXt") && iTxtCompressed(lead, read));
      if (typeIs(head, "IEND")) break;
      // The rest of the data and the CRC; a seek past the end leaves the next read empty.
      if (std::fseek(file, long(length - read) + 4, SEEK_CUR) != 0) break;
    }
  }
  std::rewind(file);
  return bounded;
}

bool pngChunksBounded(const uint8_t* bytes, size_t size) {
  Tally tally;
  size_t at = 8;
  while (at + 8 <= size) {
    const uint8_t* head = bytes + at;
    const uint32_t length = bigEndian32(head);
    if (length > MaxChunkLength) break;
    const size_t available = size - (at + 8);
    const size_t lead = length < ITxtLead ? length : ITxtLead;
    const bool compressed =
        typeIs(head, "iTXt") && iTxtCompressed(head + 8, lead < available ? lead : available);
    if (!tally.add(head, compressed)) return false;
    if (typeIs(head, "IEND") || available < uint64_t(length) + 4) break;
    at += 8 + size_t(length) + 4;
  }
  return true;
}

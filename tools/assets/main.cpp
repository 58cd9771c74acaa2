// bw_assets: makes the game's pictures, font and sounds from the text sources in data/.
//
//   bw_assets sprites ART_FOLDER OUT_FOLDER   the 16 x 16 tile and actor pictures
//   bw_assets font    ART_FOLDER OUT_FOLDER   font.png and font.dat
//   bw_assets digits  ART_FOLDER OUT_FOLDER   num0.png .. num12.png
//   bw_assets title   ART_FOLDER OUT_FOLDER   title.png
//   bw_assets sounds  OUT_FOLDER              the 13 WAV files
//   bw_assets music   SCORE_TXT OUT_WAV       one piece of music from its written score
//   bw_assets sheet   GRAPHICS_FOLDER OUT_PNG the contact sheet of every picture, labelled
//
// Everything it writes depends only on its sources: the same bytes on every build.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "font.h"
#include "kit/files.h"
#include "music.h"
#include "sounds.h"
#include "source_text.h"
#include "sprites.h"
#include "title.h"

namespace {

void makeSprites(const std::string& art, const std::string& out) {
  for (const Sprite& s : readSprites(art)) savePicture(s.picture, out + "/" + s.name + ".png");
}

void ensureFolder(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(pathFromUtf8(folder), ignored);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = utf8Arguments(argc, argv);
  const size_t count = arguments.size();
  std::string what = count > 1 ? arguments[1] : "";
  if (what == "sounds" && count == 3) {
    ensureFolder(arguments[2]);
    makeSounds(arguments[2]);
    return 0;
  }
  if (count != 4)
    fail("usage: bw_assets sprites|font|digits|title|sheet|music IN OUT, or sounds OUT");
  std::string in = arguments[2], out = arguments[3];
  if (what == "music") {
    ensureFolder(utf8FromPath(pathFromUtf8(out).parent_path()));
    makeMusic(in, out);
    return 0;
  }
  if (what == "sheet") {
    makeContactSheet(in, out);
    return 0;
  }
  ensureFolder(out);
  if (what == "sprites")
    makeSprites(in, out);
  else if (what == "font")
    makeFont(in, out);
  else if (what == "digits")
    makeDigits(in, out);
  else if (what == "title")
    makeTitle(in, out);
  else
    fail("unknown job " + what);
  return 0;
}

/*
 * Keeps one player per piece in a table indexed by MusicPiece and remembers which was asked for
 * last. Loading fills the table, playing passes an entry to the mixer, and freeing empties it, so
 * a request before loading or after freeing passes null but is still recorded.
 */
#include "media/music.h"

#include <string>

#include "kit/kit.h"

namespace {

struct MusicPieces {
  KitMusic* pieces[MusicPieceCount] = {};
  MusicPiece current = MusicNone;
};

MusicPieces music;

const char* const fileNames[MusicPieceCount] = {nullptr, "menu.wav", "level.wav"};
const char* const pieceNames[MusicPieceCount] = {"none", "menu", "level"};

}  // namespace

const char* musicFileName(int piece) {
  return piece >= 0 && piece < MusicPieceCount ? fileNames[piece] : nullptr;
}

const char* musicPieceName(int piece) {
  return piece >= 0 && piece < MusicPieceCount ? pieceNames[piece] : "none";
}

void loadMusicPieces() {
  for (int i = 0; i < MusicPieceCount; ++i) {
    // MusicNone has no file, so its entry stays null and asking for it plays null.
    if (!fileNames[i]) continue;
    music.pieces[i] = createKitMusic();
    const std::string relative = std::string("music\\") + fileNames[i];
    loadMusic(music.pieces[i], resolveDataPath(relative.c_str()));
  }
}

void freeMusicPieces() {
  // Stopped first, with no fade, so the mixer is off a piece before it is destroyed.
  playMusic(nullptr, 0);
  for (KitMusic*& piece : music.pieces) {
    destroyKitMusic(piece);
    piece = nullptr;
  }
  music.current = MusicNone;
}

void playMusicPiece(MusicPiece piece) {
  if ((int)piece >= MusicPieceCount) piece = MusicNone;
  music.current = piece;
  playMusic(music.pieces[piece], MusicFadeMs);
}

MusicPiece currentMusicPiece() {
  return music.current;
}

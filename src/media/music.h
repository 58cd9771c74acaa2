// The game's two pieces of music: the menu theme (menu, instructions, editor) and the level theme
// (a run and its results panel), on the mixer's music channel, fading from one to the other. A
// piece whose file is missing or damaged is silence; the game plays on. The headless runner plays
// no music, but the piece asked for is still known (the state report prints it).
#pragma once

#include <cstdint>

enum MusicPiece : uint8_t { MusicNone = 0, MusicMenu = 1, MusicLevel = 2 };

constexpr int MusicPieceCount = 3;
// How long the old piece fades out, and the new one in, on a change.
constexpr int MusicFadeMs = 400;

// The file name (in the folder "music") of a piece, or null for none.
const char* musicFileName(int piece);
// The piece's word in the state report: none, menu or level.
const char* musicPieceName(int piece);
// Reads both pieces (the menu's setup); silent ones stay silent.
void loadMusicPieces();
// Stops the music and releases both pieces.
void freeMusicPieces();
// Asks for a piece: the one playing fades out and this one fades in; asking for the piece that is
// on changes nothing.
void playMusicPiece(MusicPiece piece);
// The piece asked for last.
MusicPiece currentMusicPiece();

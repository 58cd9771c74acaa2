// Reading a written score (data/music/*.txt, the format is in data/music/README.md): the voices
// with their instruments, and every note as beats from the start of the piece.
#pragma once

#include <string>
#include <vector>

struct ScoreVoice {
  std::string name;
  std::string instrument;  // one of instrumentNames() (instruments.h)
  double level = 1.0;      // loudness in the mix
  double gate = 0.9;       // share of its written length a note sounds (a tie lengthens it)
  double echo = 0.0;       // how much of it the shaft's echo sends back
};

struct ScoreNote {
  int voice = 0;
  double beat = 0;    // start, in beats from the start of the piece (before swing)
  double beats = 0;   // written length in beats
  int pitch = -1;     // MIDI key number (60 = middle C), -1 for an unpitched stroke
  double accent = 1;  // 1 plain, louder with '!', softer with '_'
};

struct Score {
  std::string path;
  double tempo = 120;     // beats a minute
  int meter = 4;          // beats a bar
  double swing = 0.5;     // share of each beat its first half takes (0.5: straight)
  double loudness = -20;  // the piece's root mean square level, dB below full scale
  std::vector<ScoreVoice> voices;
  std::vector<ScoreNote> notes;
  int bars = 0;  // the length of the piece; it loops from its end to its start
};

// Reads and checks a score; stops the tool with the file and line of any fault.
Score readScore(const std::string& path);
// The beat position a written position sounds at, after swing.
double swungBeat(const Score& score, double beat);

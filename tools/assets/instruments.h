// The instruments of the music: a banjo, a tuba, an accordion, a washboard, a pick on rock and a
// barrel knock, each built from plucked strings, oscillators, filters and seeded noise. Every one
// is made from additions and multiplications only (det_math.h), so it sounds the same bits on
// every machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where a note sounds, in samples of the piece, and how.
struct Strike {
  int64_t start = 0;   // first sample
  int64_t length = 0;  // samples it is held; the instrument may ring on after
  double freq = 0;     // Hz; 0 for an unpitched stroke
  double velocity = 1;
  uint32_t seed = 1;  // for the noise in it, different for every note
};

// A loop of samples the notes are added into; a note's ringing past the end comes round to the
// start, so the piece loops without a seam.
struct LoopBus {
  std::vector<double> samples;
  void add(int64_t at, double value) {
    const int64_t n = (int64_t)samples.size();
    at %= n;
    if (at < 0) at += n;
    samples[(size_t)at] += value;
  }
};

using Instrument = void (*)(const Strike& note, LoopBus& out);

// The instrument of a name, or null.
Instrument findInstrument(const std::string& name);
// False for the instruments that play strokes ('x') instead of notes.
bool instrumentIsPitched(const std::string& name);
// The music's sample rate: the game's sounds' rate.
double musicRate();

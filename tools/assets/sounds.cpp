#include "sounds.h"

#include <algorithm>
#include <cmath>

#include "noise.h"
#include "wav.h"

namespace {

using Samples = std::vector<float>;

constexpr double Pi = 3.14159265358979323846;
constexpr double Rate = SoundRate;

size_t frames(double seconds) {
  return size_t(seconds * Rate);
}
double timeAt(size_t i) {
  return double(i) / Rate;
}

// ---- building blocks ----------------------------------------------------------------------------

// A resonant filter (state-variable form) that gives low-, band- and high-pass at once.
struct Resonant {
  double low = 0, band = 0;
  // q near 0 rings, near 1.4 is flat.
  void step(double in, double cutoff, double q) {
    double f = 2.0 * std::sin(Pi * std::min(cutoff, Rate / 6.0) / Rate);
    low += f * band;
    double high = in - low - q * band;
    band += f * high;
  }
};

// A plucked or struck tone: a few partials, each dying away at its own rate.
double bell(double t, double freq, double decay) {
  if (t < 0) return 0;
  double attack = std::min(1.0, t / 0.003);
  double s = std::sin(2 * Pi * freq * t) * std::exp(-t / decay) +
             0.45 * std::sin(2 * Pi * freq * 2.0 * t) * std::exp(-t / (decay * 0.5)) +
             0.2 * std::sin(2 * Pi * freq * 3.01 * t) * std::exp(-t / (decay * 0.3));
  return attack * s;
}

// A soft square wave (odd harmonics, rounded), cheerful without the harshness of a hard square.
double softSquare(double phase) {
  return std::tanh(3.0 * std::sin(2 * Pi * phase));
}

// A warm buzz with the harmonics of a sawtooth up to a few kHz.
double buzz(double phase, double freq) {
  double s = 0;
  for (int k = 1; k * freq < 5000.0 && k <= 24; ++k) s += std::sin(2 * Pi * k * phase) / k;
  return s * 0.6;
}

// ---- explosions ---------------------------------------------------------------------------------

struct BoomShape {
  double seconds;
  double cutoffStart, cutoffEnd;  // the low-pass falls from the first to the second (Hz)
  double decay;                   // seconds for the roar to fall to a third
  double thumpStart, thumpEnd;    // the pitch of the low body (Hz)
  double crackle;                 // how much debris rattles in the tail
  uint32_t seed;
};

Samples boom(const BoomShape& b) {
  Samples out(frames(b.seconds));
  Noise noise(b.seed);
  Resonant roar, rumble;
  double thumpPhase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = timeAt(i), u = t / b.seconds;
    double cutoff = b.cutoffStart * std::pow(b.cutoffEnd / b.cutoffStart, u);
    double attack = std::min(1.0, t / 0.004);
    double env = attack * std::exp(-t / b.decay);
    double n = noise.signedUnit();
    roar.step(n, cutoff, 1.2);
    rumble.step(n, 90.0, 1.0);
    double thumpFreq = b.thumpStart * std::pow(b.thumpEnd / b.thumpStart, u);
    thumpPhase += thumpFreq / Rate;
    double thump = std::sin(2 * Pi * thumpPhase) * std::exp(-t / (b.decay * 0.7));
    double rattle = 0;
    if (noise.below(float(b.crackle * 0.004 * (1 - u)))) rattle = noise.signedUnit();
    double s = 1.3 * roar.low * env + 0.9 * thump * attack + 2.0 * rumble.low * env + rattle * env;
    out[i] = float(std::tanh(1.6 * s));
  }
  return out;
}

Samples boom1() {
  return boom({0.7, 3200, 140, 0.14, 85, 40, 1.0, 0xb001u});
}
Samples boom2() {
  return boom({0.95, 1900, 80, 0.22, 62, 30, 0.5, 0xb002u});
}
Samples boom3() {
  return boom({1.2, 4200, 60, 0.3, 72, 26, 2.0, 0xb003u});
}

// ---- the fuse -----------------------------------------------------------------------------------

// Powder catching: a hiss with sparks popping in it.
Samples fizz() {
  const double seconds = 0.5;
  Samples out(frames(seconds));
  Noise noise(0xf122u);
  Resonant hiss, pop;
  double popLevel = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = timeAt(i);
    double env = std::min(1.0, t / 0.01) * std::min(1.0, (seconds - t) / 0.2);
    double n = noise.signedUnit();
    // The hiss wanders in pitch as the flame eats along the grains.
    hiss.step(n, 4200 + 1200 * std::sin(2 * Pi * 7 * t), 0.5);
    if (noise.below(0.0035f)) popLevel = 0.6 + 0.4 * noise.unit();
    popLevel *= 0.985;
    pop.step(n, 2500, 0.3);
    // Squeezed, so the pops crackle over the hiss without standing far above it.
    out[i] = float(std::tanh(1.5 * env * (0.35 * hiss.band + popLevel * pop.band * 1.5)));
  }
  return out;
}

// ---- pickups ------------------------------------------------------------------------------------

Samples notes(double seconds, const std::vector<std::pair<double, double>>& startsAndFreqs,
              double decay) {
  Samples out(frames(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    double t = timeAt(i), s = 0;
    for (const auto& [start, freq] : startsAndFreqs) s += bell(t - start, freq, decay);
    out[i] = float(s);
  }
  return out;
}

// A rising pair of chimes.
Samples timesTwo() {
  return notes(0.32, {{0.0, 784.0}, {0.08, 1175.0}}, 0.12);
}

// Four chimes climbing an octave, with a shimmer above: the bigger prize.
Samples timesFour() {
  Samples out = notes(0.4, {{0.0, 1047.0}, {0.055, 1319.0}, {0.11, 1568.0}, {0.165, 2093.0}}, 0.13);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = timeAt(i) - 0.165;
    if (t > 0)
      out[i] += float(0.35 * std::sin(2 * Pi * 4186.0 * t) * std::exp(-t / 0.09) *
                      (0.6 + 0.4 * std::sin(2 * Pi * 30 * t)));
  }
  return out;
}

// A soft-square note of frequency low until the time jump, then one of frequency high dying away
// at the rate decay, the whole at the given loudness.
Samples noteJump(double seconds, double jump, double low, double high, double decay,
                 double loudness) {
  Samples out(frames(seconds));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = timeAt(i);
    double freq = t < jump ? low : high;
    phase += freq / Rate;
    double env = t < jump ? 1.0 : std::exp(-(t - jump) / decay);
    out[i] = float(loudness * softSquare(phase) * env);
  }
  return out;
}

// The coin: a short low note jumping to a ringing high one.
Samples goldGet() {
  return noteJump(0.3, 0.07, 988.0, 1319.0, 0.08, 0.8);
}

// ---- the miner ----------------------------------------------------------------------------------

// Blown up: a bang, then a cry falling away.
Samples die() {
  const double seconds = 1.0;
  Samples out(frames(seconds));
  Noise noise(0xd1eu);
  Resonant burst, mouth;
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = timeAt(i);
    burst.step(noise.signedUnit(), 1500 * std::exp(-t / 0.1) + 100, 1.0);
    double bang = burst.low * std::exp(-t / 0.09) * 2.2;
    double voiceT = t - 0.06;
    double voice = 0;
    if (voiceT > 0) {
      double freq = 480 * std::exp(-voiceT / 0.45) + 90;
      freq *= 1 + 0.04 * std::sin(2 * Pi * 7 * voiceT);
      phase += freq / Rate;
      double env = std::min(1.0, voiceT / 0.03) * std::exp(-voiceT / 0.35);
      mouth.step(buzz(phase, freq), 900 * std::exp(-voiceT / 0.8) + 350, 0.6);
      voice = mouth.band * env * 1.4;
    }
    out[i] = float(std::tanh(bang + voice));
  }
  return out;
}

// Dropping the keg: a dull knock of wood on earth.
Samples drop() {
  const double seconds = 0.3;
  Samples out(frames(seconds));
  Noise noise(0xd20bu);
  Resonant knock;
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = timeAt(i);
    double freq = 50 + 70 * std::exp(-t / 0.03);
    phase += freq / Rate;
    double body = std::sin(2 * Pi * phase) * std::exp(-t / 0.07);
    knock.step(noise.signedUnit(), 260, 0.4);
    double wood = knock.band * std::exp(-t / 0.025) * 0.8;
    out[i] = float(std::min(1.0, t / 0.002) * (body + wood));
  }
  return out;
}

// ---- end of a run -------------------------------------------------------------------------------

// Notes of a jingle played on a soft square with a little echo of the octave.
Samples jingle(double seconds, const std::vector<std::pair<double, double>>& startsAndFreqs,
               double noteDecay, double lastDecay) {
  Samples out(frames(seconds));
  for (size_t n = 0; n < startsAndFreqs.size(); ++n) {
    const auto [start, freq] = startsAndFreqs[n];
    bool last = n + 1 == startsAndFreqs.size() ||
                startsAndFreqs[n + 1].first == start;  // a closing chord rings longer
    for (size_t i = frames(start); i < out.size(); ++i) {
      double t = timeAt(i) - start;
      double env = std::min(1.0, t / 0.005) * std::exp(-t / (last ? lastDecay : noteDecay));
      double s = 0.6 * softSquare(freq * t) + 0.4 * std::sin(2 * Pi * freq * t);
      out[i] += float(0.5 * env * s);
    }
  }
  // The closing chord stacks four notes; a soft limit keeps its peak from dwarfing the rest.
  for (float& v : out) v = float(std::tanh(1.8 * v));
  return out;
}

// Below the goal: a slow arpeggio falling into a low minor.
Samples failSting() {
  return jingle(1.3, {{0.0, 659.3}, {0.2, 523.3}, {0.4, 440.0}, {0.6, 329.6}}, 0.16, 0.3);
}

// At or above the goal: an arpeggio rising into a held major chord.
Samples winJingle() {
  return jingle(1.4,
                {{0.0, 523.3},
                 {0.11, 659.3},
                 {0.22, 784.0},
                 {0.33, 1046.5},
                 {0.5, 523.3},
                 {0.5, 659.3},
                 {0.5, 784.0},
                 {0.5, 1046.5}},
                0.12, 0.3);
}

// ---- menu ---------------------------------------------------------------------------------------

// Moving the selection: a short bright blip, rising a touch.
Samples menuMove() {
  const double seconds = 0.06;
  Samples out(frames(seconds));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = timeAt(i);
    phase += (880 + 2000 * t) / Rate;
    out[i] = float(std::sin(2 * Pi * phase) * std::exp(-t / 0.025));
  }
  return out;
}

// Choosing: two firm notes an octave apart.
Samples menuSelect() {
  return noteJump(0.13, 0.045, 660.0, 1320.0, 0.04, 1.0);
}

}  // namespace

const std::vector<SoundRecipe>& soundRecipes() {
  static const std::vector<SoundRecipe> recipes = {
      {"fizz.wav", fizz},
      {"boom1.wav", boom1},
      {"boom2.wav", boom2},
      {"boom3.wav", boom3},
      {"x2.wav", timesTwo},
      {"x4.wav", timesFour},
      {"goldget.wav", goldGet},
      {"die.wav", die},
      {"fail.wav", failSting},
      {"win.wav", winJingle},
      {"drop.wav", drop},
      {"menumove.wav", menuMove},
      {"menuselect.wav", menuSelect},
  };
  return recipes;
}

void finishSound(std::vector<float>& samples) {
  // Take out any offset first, so the levelled sound swings evenly about zero.
  double mean = 0;
  for (float v : samples) mean += v;
  mean /= double(std::max<size_t>(samples.size(), 1));
  const size_t fade = size_t(0.005 * Rate);
  const size_t n = samples.size();
  for (size_t i = 0; i < n; ++i) {
    float f = 1.0f;
    if (i < fade) f = float(i) / float(fade);
    if (n - 1 - i < fade) f = std::min(f, float(n - 1 - i) / float(fade));
    samples[i] = float(samples[i] - mean) * f;
  }
  // Peaks at -3 dBFS; a dense sound (a square-wave jingle) that would then be much louder than
  // the rest is held down to the others' loudness instead.
  float peak = 0;
  double energy = 0;
  for (float v : samples) {
    peak = std::max(peak, std::fabs(v));
    energy += double(v) * v;
  }
  if (peak == 0) return;
  const double peakTarget = 0.7079458;  // -3 dBFS
  const double loudest = 0.2818383;     // -11 dBFS root mean square
  double gain = peakTarget / peak;
  double rms = std::sqrt(energy / double(n)) * gain;
  if (rms > loudest) gain *= loudest / rms;
  for (float& v : samples) v = float(v * gain);
}

void makeSounds(const std::string& outFolder) {
  for (const SoundRecipe& r : soundRecipes()) {
    std::vector<float> s = r.make();
    finishSound(s);
    writeWav(outFolder + "/" + r.file, s);
  }
}

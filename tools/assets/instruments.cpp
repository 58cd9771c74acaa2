#include "instruments.h"

#include <algorithm>
#include <cstring>

#include "det_math.h"
#include "noise.h"
#include "wav.h"

namespace {

constexpr double Rate = SoundRate;

int64_t samplesOf(double seconds) {
  return (int64_t)(seconds * Rate);
}

// The factor a level shrinks by in one sample when it falls to 1/e in `seconds`.
double decayPerSample(double seconds) {
  return det::exp(-1.0 / (seconds * Rate));
}

// A state-variable filter: low-, band- and high-pass of one input at once. Its tuning is fixed
// per note (a cutoff that moves is set again before each step).
struct Filter {
  double low = 0, band = 0, high = 0;
  double f = 0, q = 1;
  void tune(double cutoff, double damping) {
    f = 2.0 * det::sin(det::Pi * std::min(cutoff, Rate / 6.0) / Rate);
    q = damping;
  }
  void step(double in) {
    low += f * band;
    high = in - low - q * band;
    band += f * high;
  }
};

// A sawtooth without the aliasing of its jumps (each jump rounded off over one sample).
struct Saw {
  double phase = 0;
  double next(double freq) {
    const double dt = freq / Rate;
    double value = 2.0 * phase - 1.0;
    if (phase < dt) {
      const double t = phase / dt;
      value -= t + t - t * t - 1.0;
    } else if (phase > 1.0 - dt) {
      const double t = (phase - 1.0) / dt;
      value -= t * t + t + t + 1.0;
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return value;
  }
};

// The level of a held note: a rise over `attack`, held until the note's end, then a fall.
double heldLevel(int64_t i, int64_t length, double attack, double release) {
  const double t = double(i) / Rate;
  double level = std::min(1.0, t / attack);
  if (i > length) level *= det::exp(-double(i - length) / (release * Rate));
  return level;
}

// ---- banjo --------------------------------------------------------------------------------------

// A plucked string (a delay line the length of one period, fed back through a gentle low-pass),
// thinned and brightened by the drum head it stands on.
void banjo(const Strike& note, LoopBus& out) {
  const double period = Rate / note.freq;
  const double delay = period - 0.38;  // the feedback's uneven average delays by 0.38 samples
  const int64_t rings = note.length + samplesOf(0.12);
  const int64_t total = std::min<int64_t>(rings, samplesOf(1.6));
  std::vector<double> y((size_t)total, 0.0);
  Noise noise(note.seed);
  // The pluck: a burst of noise one period long, a little smoothed.
  const int64_t burst = (int64_t)period + 1;
  double smooth = 0;
  // Three seconds of ring at the bottom of the neck, less up high (the averaging eats the rest).
  const double loss = det::exp(-6.9 / (2.6 * note.freq));
  Filter head;
  head.tune(1400.0, 0.9);
  Filter body;
  body.tune(180.0, 1.4);
  for (int64_t i = 0; i < total; ++i) {
    double in = 0;
    if (i < burst) {
      smooth = 0.55 * smooth + 0.45 * double(noise.signedUnit());
      in = smooth;
    }
    double fed = 0;
    const double back = double(i) - delay;
    if (back >= 1.0) {
      // The line read between two samples, and one sample before that.
      const int64_t k = (int64_t)back;
      const double frac = back - double(k);
      const double a = y[(size_t)k] * (1.0 - frac) + y[(size_t)k + 1] * frac;
      const double b = y[(size_t)k - 1] * (1.0 - frac) + y[(size_t)k] * frac;
      fed = loss * (0.62 * a + 0.38 * b);
    }
    y[(size_t)i] = in + fed;
  }
  for (int64_t i = 0; i < total; ++i) {
    double s = y[(size_t)i];
    head.step(s);
    body.step(s);
    // The head's nasal ring over the string, without its boom.
    s = 0.55 * (s - body.low) + 0.8 * head.band;
    if (i > note.length) s *= det::exp(-double(i - note.length) / (0.035 * Rate));
    out.add(note.start + i, 0.5 * note.velocity * s);
  }
}

// ---- tuba ---------------------------------------------------------------------------------------

// A brass buzz: a sawtooth scooping up to its pitch, through a low-pass that opens with the
// breath's attack and closes as the note settles, over a round sine.
void tuba(const Strike& note, LoopBus& out) {
  const int64_t total = note.length + samplesOf(0.25);
  Saw saw;
  double sinePhase = 0;
  Filter lips;
  const double settle = decayPerSample(0.09);
  const double scoopFade = decayPerSample(0.03);
  double open = 1.0, scoop = 1.0;
  for (int64_t i = 0; i < total; ++i) {
    const double freq = note.freq * (1.0 - 0.025 * scoop);
    scoop *= scoopFade;
    lips.tune(note.freq * (2.2 + 3.0 * open * note.velocity) + 90.0, 1.1);
    open *= settle;
    lips.step(saw.next(freq));
    sinePhase += freq / Rate;
    if (sinePhase >= 1.0) sinePhase -= 1.0;
    const double s = 0.75 * lips.low + 0.45 * det::sinCycles(sinePhase);
    out.add(note.start + i, 0.6 * note.velocity * s * heldLevel(i, note.length, 0.018, 0.05));
  }
}

// ---- accordion ----------------------------------------------------------------------------------

// Three reeds to a key, one tuned a little sharp and one a little flat (the wet, beating tone of
// a musette), through a low-pass and a nasal peak, with the bellows' slight tremble.
void accordion(const Strike& note, LoopBus& out) {
  const int64_t total = note.length + samplesOf(0.2);
  Saw reeds[3];
  const double tuning[3] = {1.0, 1.0042, 0.9961};
  for (int r = 0; r < 3; ++r) reeds[r].phase = 0.31 * r;
  Filter tone, nose;
  tone.tune(2600.0, 1.0);
  nose.tune(1100.0, 0.7);
  for (int64_t i = 0; i < total; ++i) {
    double s = 0;
    for (int r = 0; r < 3; ++r) s += reeds[r].next(note.freq * tuning[r]);
    tone.step(s);
    nose.step(tone.low);
    const double t = double(i) / Rate;
    const double bellows = 1.0 + 0.05 * det::sinCycles(5.3 * t);
    const double v = (0.5 * tone.low + 0.5 * nose.band) * bellows;
    out.add(note.start + i, 0.22 * note.velocity * v * heldLevel(i, note.length, 0.022, 0.045));
  }
}

// ---- percussion ---------------------------------------------------------------------------------

// A thimble scraped down a washboard: a short hiss of high noise.
void washboard(const Strike& note, LoopBus& out) {
  const double length = note.velocity > 1.1 ? 0.045 : 0.02;
  const int64_t total = samplesOf(length * 5);
  Noise noise(note.seed);
  Filter hiss;
  hiss.tune(5200.0, 0.8);
  const double fall = decayPerSample(length);
  double level = 1.0;
  for (int64_t i = 0; i < total; ++i) {
    hiss.step(double(noise.signedUnit()));
    out.add(note.start + i, 0.5 * note.velocity * level * (hiss.high * 0.2 + hiss.band * 0.6));
    level *= fall;
  }
}

// A pick striking rock: the few clashing partials of a struck bar, ringing briefly, with a click.
void pick(const Strike& note, LoopBus& out) {
  const double ratios[3] = {1.0, 2.756, 5.404};
  const double amps[3] = {1.0, 0.45, 0.2};
  const double lasts[3] = {0.09, 0.045, 0.02};
  const int64_t total = samplesOf(0.45);
  Noise noise(note.seed);
  for (int p = 0; p < 3; ++p) {
    const double freq = note.freq * ratios[p];
    if (freq > Rate * 0.45) continue;
    // A decaying resonator: y = 2 r cos(w) y1 - r^2 y2, started by one impulse.
    const double r = decayPerSample(lasts[p]);
    const double c = 2.0 * r * det::sinCycles(freq / Rate + 0.25);
    double y1 = amps[p] * det::sinCycles(freq / Rate), y2 = 0;
    for (int64_t i = 0; i < total; ++i) {
      out.add(note.start + i, 0.5 * note.velocity * y1);
      const double y = c * y1 - r * r * y2;
      y2 = y1;
      y1 = y;
    }
  }
  for (int64_t i = 0; i < samplesOf(0.004); ++i)
    out.add(note.start + i, 0.25 * note.velocity * double(noise.signedUnit()));
}

// The heel of a hand on a barrel head: a low thud falling in pitch.
void barrel(const Strike& note, LoopBus& out) {
  const int64_t total = samplesOf(0.35);
  const double base = note.freq > 0 ? note.freq : 55.0;
  double phase = 0, drop = 1.0, level = 1.0;
  const double dropFade = decayPerSample(0.04);
  const double fall = decayPerSample(0.11);
  for (int64_t i = 0; i < total; ++i) {
    phase += base * (1.0 + 0.9 * drop) / Rate;
    drop *= dropFade;
    const double attack = std::min(1.0, double(i) / (0.002 * Rate));
    out.add(note.start + i, 0.9 * note.velocity * attack * level * det::sinCycles(phase));
    level *= fall;
  }
}

struct Named {
  const char* name;
  Instrument play;
  bool pitched;
};

const Named instruments[] = {
    {"banjo", banjo, true},          {"tuba", tuba, true}, {"accordion", accordion, true},
    {"washboard", washboard, false}, {"pick", pick, true}, {"barrel", barrel, false},
};

const Named* find(const std::string& name) {
  for (const Named& n : instruments)
    if (name == n.name) return &n;
  return nullptr;
}

}  // namespace

Instrument findInstrument(const std::string& name) {
  const Named* n = find(name);
  return n ? n->play : nullptr;
}

bool instrumentIsPitched(const std::string& name) {
  const Named* n = find(name);
  return n && n->pitched;
}

double musicRate() {
  return Rate;
}

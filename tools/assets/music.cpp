#include "music.h"

#include <algorithm>
#include <cmath>

#include "det_math.h"
#include "instruments.h"
#include "noise.h"
#include "wav.h"

namespace {

// The sample a beat of the piece falls on.
int64_t sampleAt(const Score& score, double beat) {
  const double samplesPerBeat = musicRate() * 60.0 / score.tempo;
  return (int64_t)std::floor(swungBeat(score, beat) * samplesPerBeat + 0.5);
}

double frequencyOf(int pitch) {
  return 440.0 * det::exp(double(pitch - 69) * (0.69314718055994530942 / 12.0));
}

// A run through the whole loop twice: the first pass only settles the filter, so the second
// starts from where the loop ends and the join stays smooth.
template <typename Step>
void twiceRound(std::vector<double>& loop, Step step) {
  for (int pass = 0; pass < 2; ++pass)
    for (double& v : loop) {
      const double out = step(v);
      if (pass == 1) v = out;
    }
}

// The mine shaft's echo: a few late copies of what is sent to it, dulled by the rock. Each copy
// reaches back round the loop, so the echo of the last bar sounds over the first.
std::vector<double> shaftEcho(const std::vector<double>& sent) {
  const double delays[] = {0.113, 0.171, 0.263, 0.389, 0.547};
  const double gains[] = {0.42, 0.31, 0.22, 0.14, 0.08};
  const int64_t n = (int64_t)sent.size();
  std::vector<double> echo(sent.size(), 0.0);
  for (int t = 0; t < 5; ++t) {
    const int64_t d = (int64_t)(delays[t] * musicRate()) % n;
    for (int64_t i = 0; i < n; ++i) echo[(size_t)i] += gains[t] * sent[(size_t)((i - d + n) % n)];
  }
  double low = 0;
  twiceRound(echo, [&](double v) { return low += 0.35 * (v - low); });
  return echo;
}

// Levels the piece to the score's loudness and rounds off the rare peaks above -6 dBFS toward
// -1 dBFS, sample by sample (no state, so no seam).
void master(const Score& score, std::vector<double>& mix) {
  double mean = 0;
  for (double v : mix) mean += v;
  mean /= double(mix.size());
  double energy = 0;
  for (double& v : mix) {
    v -= mean;
    energy += v * v;
  }
  const double rms = std::sqrt(energy / double(mix.size()));
  if (rms <= 0) return;
  const double gain = det::fromDecibels(score.loudness) / rms;
  const double knee = 0.5, ceiling = 0.89;
  for (double& v : mix) {
    double x = v * gain;
    const double size = std::fabs(x);
    if (size > knee) {
      const double bent =
          knee + (ceiling - knee) * det::softLimit((size - knee) / (ceiling - knee));
      x = x < 0 ? -bent : bent;
    }
    v = x;
  }
}

}  // namespace

std::vector<float> renderScore(const Score& score) {
  const int64_t length = sampleAt(score, double(score.bars * score.meter));
  LoopBus dry, sent, voice;
  dry.samples.assign((size_t)length, 0.0);
  sent.samples.assign((size_t)length, 0.0);
  for (size_t v = 0; v < score.voices.size(); ++v) {
    const ScoreVoice& sv = score.voices[v];
    const Instrument play = findInstrument(sv.instrument);
    voice.samples.assign((size_t)length, 0.0);
    // A player is never quite even: each note a touch louder or softer, the same every build.
    Noise feel(0x5eedu + (uint32_t)v * 7919u);
    uint32_t count = 0;
    for (const ScoreNote& n : score.notes) {
      if (n.voice != (int)v) continue;
      const double gap = (1.0 - sv.gate) * n.beats;
      Strike s;
      s.start = sampleAt(score, n.beat);
      s.length = std::max<int64_t>(sampleAt(score, n.beat + n.beats - gap) - s.start, 1);
      s.freq = n.pitch >= 0 ? frequencyOf(n.pitch) : 0.0;
      s.velocity = n.accent * (0.92 + 0.16 * double(feel.unit()));
      s.seed = 0x9e3779b9u * (uint32_t)(v + 1) + 2654435761u * ++count;
      play(s, voice);
    }
    for (int64_t i = 0; i < length; ++i) {
      const double x = voice.samples[(size_t)i] * sv.level;
      dry.samples[(size_t)i] += x;
      sent.samples[(size_t)i] += x * sv.echo;
    }
  }
  const std::vector<double> echo = shaftEcho(sent.samples);
  for (int64_t i = 0; i < length; ++i) dry.samples[(size_t)i] += echo[(size_t)i];
  master(score, dry.samples);
  return std::vector<float>(dry.samples.begin(), dry.samples.end());
}

void makeMusic(const std::string& scorePath, const std::string& wavPath) {
  writeWav(wavPath, renderScore(readScore(scorePath)));
}

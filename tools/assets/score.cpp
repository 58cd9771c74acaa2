/*
 * Parses a score line by line and stops the tool at the first fault. Section lines become notes
 * timed from their section's start, and a play line appends shifted copies of sections to the
 * piece. Names must be defined above their use: voices before the bars that name them, sections
 * before play. Bars take their note lengths from the meter in force as they are read, so it
 * belongs above the sections. Stored beats are unswung; swungBeat converts a position afterwards.
 */
#include "score.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "instruments.h"
#include "source_text.h"

namespace {

struct Section {
  int bars = 0;
  std::vector<ScoreNote> notes;  // beats from the section's start
};

// Keeps a reference to the source and a pointer into its lines, so the SourceFile must outlive the
// Reader.
struct Reader {
  explicit Reader(const SourceFile& source) : file(source) {}
  const SourceFile& file;
  const SourceLine* line = nullptr;
  Score score;
  std::map<std::string, Section> sections;

  [[noreturn]] void fault(const std::string& message) const { failAt(file, *line, message); }

  double number(const std::string& text, double low, double high) const {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The range test is a negated "inside", so NaN, which strtod accepts, fails it too. *end
    // catches trailing characters, as in "120x".
    if (text.empty() || *end != '\0' || !(value >= low && value <= high))
      fault("'" + text + "' is not a number from " + std::to_string(low) + " to " +
            std::to_string(high));
    return value;
  }

  int voiceIndex(const std::string& name) const {
    for (size_t i = 0; i < score.voices.size(); ++i)
      if (score.voices[i].name == name) return (int)i;
    fault("no voice named '" + name + "' (declare it with a voice line first)");
  }

  // "C4", "F#3", "Bb2": a MIDI key number.
  int pitch(const std::string& text) const {
    static const int letters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    size_t i = 0;
    if (text.empty() || text[0] < 'A' || text[0] > 'G') fault("'" + text + "' is not a note");
    int key = letters[text[0] - 'A'];
    ++i;
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) key += text[i++] == '#' ? 1 : -1;
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '8')
      fault("'" + text + "' is not a note (a letter, # or b, an octave 0 to 8)");
    // Octave 4 starts at 60, so F#3 is 5 + 1 + 12 * 4 = 54 and Bb2 is 11 - 1 + 12 * 3 = 46.
    return key + 12 * (text[i] - '0' + 1);
  }

  void voiceLine(const std::vector<std::string>& w) {
    // Settings follow the four fixed words in pairs, so a valid count is even and w[i + 1] below
    // exists.
    if (w.size() < 4 || w.size() % 2 != 0)
      fault("a voice line is: voice NAME INSTRUMENT LEVEL [gate G] [echo E]");
    ScoreVoice v;
    v.name = w[1];
    v.instrument = w[2];
    if (!findInstrument(v.instrument)) fault("no instrument named '" + v.instrument + "'");
    v.level = number(w[3], 0, 4);
    for (size_t i = 4; i < w.size(); i += 2) {
      if (w[i] == "gate")
        v.gate = number(w[i + 1], 0.05, 1);
      else if (w[i] == "echo")
        v.echo = number(w[i + 1], 0, 1);
      else
        fault("unknown voice setting '" + w[i] + "'");
    }
    for (const ScoreVoice& other : score.voices)
      if (other.name == v.name) fault("voice '" + v.name + "' is declared twice");
    score.voices.push_back(v);
  }

  // One voice's bars in a section: "lead | A4 - D5 . | F4 ... |".
  void barsLine(Section& section, std::map<int, int>& barsOfVoice, const std::string& text) {
    const size_t space = text.find_first_of(" \t");
    if (space == std::string::npos) fault("a section line is: VOICE | bar | bar ...");
    const int voice = voiceIndex(text.substr(0, space));
    const bool pitched = instrumentIsPitched(score.voices[voice].instrument);
    // The count carries on from line to line, so a voice may spread its bars over several lines of
    // a section.
    int& bar = barsOfVoice[voice];
    std::string rest = text.substr(space);
    size_t start = 0;
    while (start <= rest.size()) {
      size_t end = rest.find('|', start);
      if (end == std::string::npos) end = rest.size();
      const std::vector<std::string> tokens = words(rest.substr(start, end - start));
      start = end + 1;
      // A stretch between bar lines with no words is not counted as a bar; a silent bar needs a
      // '.'.
      if (tokens.empty()) continue;
      // Tokens share the bar evenly: in meter 4, four last a beat each and three last 4/3 of a
      // beat.
      const double step = double(score.meter) / double(tokens.size());
      for (size_t t = 0; t < tokens.size(); ++t)
        token(section, voice, pitched, tokens[t], double(bar * score.meter) + step * double(t),
              step);
      ++bar;
    }
  }

  void token(Section& section, int voice, bool pitched, std::string text, double beat,
             double step) {
    if (text == ".") return;
    if (text == "-") {
      bool held = false;
      // A tie lengthens each note of this voice that ends where the tie begins, so a whole chord
      // is held. A note at beat 0 lasting 1 becomes 2 long at a '-' on beat 1, and a second '-' on
      // beat 2 then finds it again. The tolerance absorbs rounding from steps such as 4/3. Beats
      // run through the section, so ties cross bar lines.
      for (ScoreNote& n : section.notes) {
        if (n.voice == voice && std::fabs(n.beat + n.beats - beat) < 1e-9) {
          n.beats += step;
          held = true;
        }
      }
      if (!held) fault("a tie '-' with no note right before it to hold");
      return;
    }
    double accent = 1.0;
    // Marks multiply, so "A4!!" has accent 1.35 * 1.35 = 1.8225. They come off before the split at
    // '+', so they cover the whole chord.
    while (!text.empty() && (text.back() == '!' || text.back() == '_')) {
      accent *= text.back() == '!' ? 1.35 : 0.6;
      text.pop_back();
    }
    size_t start = 0;
    // The <= lets an empty last part through, so "C4+" is refused as a bad note, not quietly
    // accepted.
    while (start <= text.size()) {
      size_t end = text.find('+', start);
      if (end == std::string::npos) end = text.size();
      const std::string part = text.substr(start, end - start);
      start = end + 1;
      ScoreNote n;
      n.voice = voice;
      n.beat = beat;
      n.beats = step;
      n.accent = accent;
      if (pitched) {
        n.pitch = pitch(part);
      } else if (part != "x") {
        fault("an unpitched voice plays 'x' (or '.', '-'), not '" + part + "'");
      }
      section.notes.push_back(n);
    }
  }

  void read() {
    score.path = file.path;
    Section* open = nullptr;
    std::map<int, int> barsOfVoice;
    std::string openName;
    for (const SourceLine& l : file.lines) {
      line = &l;
      std::string text = l.text;
      const size_t comment = text.find(';');
      if (comment != std::string::npos) text = text.substr(0, comment);
      const std::vector<std::string> w = words(text);
      if (w.empty()) continue;
      if (open) {
        if (w[0] == "end") {
          // -1 means no voice counted yet. Voices that appear in a section must agree on its bar
          // count, so one that falls silent still has to write its rests.
          int bars = -1;
          for (const auto& [voice, count] : barsOfVoice) {
            if (bars >= 0 && count != bars)
              fault("section '" + openName + "': voice '" + score.voices[voice].name + "' has " +
                    std::to_string(count) + " bars, another has " + std::to_string(bars));
            bars = count;
          }
          if (bars <= 0) fault("section '" + openName + "' has no bars");
          open->bars = bars;
          open = nullptr;
        } else {
          barsLine(*open, barsOfVoice, text);
        }
        continue;
      }
      if (w[0] == "tempo" && w.size() == 2) {
        score.tempo = number(w[1], 30, 300);
      } else if (w[0] == "meter" && w.size() == 2) {
        score.meter = (int)number(w[1], 1, 12);
      } else if (w[0] == "swing" && w.size() == 2) {
        score.swing = number(w[1], 0.5, 0.75);
      } else if (w[0] == "loudness" && w.size() == 2) {
        score.loudness = number(w[1], -40, -6);
      } else if (w[0] == "voice") {
        voiceLine(w);
      } else if (w[0] == "section" && w.size() == 2) {
        if (sections.count(w[1])) fault("section '" + w[1] + "' is written twice");
        openName = w[1];
        open = &sections[w[1]];
        barsOfVoice.clear();
      } else if (w[0] == "play" && w.size() >= 2) {
        for (size_t i = 1; i < w.size(); ++i) play(w[i]);
      } else {
        fault("unknown line '" + text + "'");
      }
    }
    if (open) fault("section '" + openName + "' has no end line");
    if (score.bars == 0) fault("nothing to play: add a play line naming sections");
  }

  // Notes are copied before shifting, so a section can be played again and again. With 8 bars of
  // meter 4 already placed, the offset is beat 32; score.bars grows only after that offset is
  // taken.
  void play(const std::string& name) {
    const auto found = sections.find(name);
    if (found == sections.end()) fault("no section named '" + name + "' above this line");
    const double offset = double(score.bars * score.meter);
    for (ScoreNote n : found->second.notes) {
      n.beat += offset;
      score.notes.push_back(n);
    }
    score.bars += found->second.bars;
  }
};

}  // namespace

Score readScore(const std::string& path) {
  const SourceFile file = readSource(path);
  Reader reader(file);
  reader.read();
  return reader.score;
}

// Stretches the first half of each beat to the share swing and squeezes the second into what is
// left. At swing 0.6, beat 3.25 moves to 3.3, 3.5 to 3.6 and 3.75 to 3.8. Whole beats stay put, so
// bars keep their length, and 0.5 changes nothing.
double swungBeat(const Score& score, double beat) {
  const double whole = std::floor(beat);
  const double part = beat - whole;
  if (part < 0.5) return whole + part * 2.0 * score.swing;
  return whole + score.swing + (part - 0.5) * 2.0 * (1.0 - score.swing);
}

#include "steer.h"

#include <cmath>

#include "game/player.h"

namespace {

// Landing this far past the point counts as landing on it: the miner's box has 4 px of room in
// a one-cell corridor, and a smaller tolerance only makes him dither.
constexpr float Overshoot = 0.25f;
constexpr float Settle = 0.5f;

int sign(float value) {
  return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0);
}

}  // namespace

void stepAxis(float& position, float& velocity, int key) {
  velocity += 0.2f * (float)key;
  applyFriction(velocity, 0.05f);
  clampMagnitude(velocity, 1.0f);
  position += velocity;
}

float restingPlace(float position, float velocity) {
  const int heading = sign(velocity);
  // Braking takes a few frames (0.25 px/frame less each), never more than a handful.
  for (int frame = 0; frame < 16 && sign(velocity) == heading && heading != 0; ++frame) {
    stepAxis(position, velocity, -heading);
  }
  return position;
}

int steerAxis(float position, float velocity, float target) {
  // On the point and nearly still: friction stops him within a third of a pixel. Correcting
  // further would only make him rock to and fro.
  if (std::fabs(target - position) <= Settle && std::fabs(velocity) <= 0.15f) return 0;
  int toward = sign(target - position);
  if (toward == 0) toward = -sign(velocity);
  if (toward == 0) return 0;
  // The first of: push on, coast, brake, that still comes to rest short of (or on) the point.
  const int choices[3] = {toward, 0, -toward};
  for (int key : choices) {
    float p = position, v = velocity;
    stepAxis(p, v, key);
    const float rest = restingPlace(p, v);
    if ((rest - target) * (float)toward <= Overshoot) return key;
  }
  return -toward;
}

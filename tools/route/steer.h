// Steering the miner onto a point: for each axis, which of its two keys to hold this frame so
// that he gets there fast and stops there, given his momentum.
#pragma once

// -1 (the key toward smaller values: LEFT or UP), 0 (neither) or +1 (RIGHT or DOWN).
int steerAxis(float position, float velocity, float target);

// Where the miner comes to rest along one axis if he brakes from now on (walls aside).
float restingPlace(float position, float velocity);

// One frame of one axis with a key: the acceleration, friction and the speed cap the miner's own
// update applies, and the move (walls aside).
void stepAxis(float& position, float& velocity, int key);

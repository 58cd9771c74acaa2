// The one random generator: its sequence is part of every level's decoration and every run.
#include <gtest/gtest.h>

#include "core/random.h"

TEST(Random, SequenceFromSeedOne) {
  seedRandom(1);
  for (int want : {41, 18467, 6334, 26500, 19169, 15724}) EXPECT_EQ(drawRandom(), want);
  // Seeding sets the state outright: the same seed gives the same sequence again.
  seedRandom(10);
  int first = drawRandom();
  EXPECT_EQ(randomState(), 10u * 214013u + 2531011u);
  seedRandom(10);
  EXPECT_EQ(drawRandom(), first);
}

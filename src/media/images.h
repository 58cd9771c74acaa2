// The two sprite sets: one picture per TileCode and the 14 actor pictures (miner, barrel, fire,
// powder, pickups), each a 16 x 16 sprite in the top-left corner of its file.
#pragma once

#include <cstdint>

struct KitImage;

constexpr int TileImageCount = 12;
// The side of every tile and actor sprite, in picture pixels.
constexpr int SpriteSize = 16;
constexpr int ActorImageCount = 14;

// The actor pictures by index. The miner has four with the keg (right, right stepping, left, left
// stepping) and the same four without it.
enum ActorPicture : uint8_t {
  ActorMiner = 0,
  ActorMinerNoKeg = 4,
  ActorBarrel = 8,
  ActorFire = 9,
  ActorPowder = 10,
  ActorTimesTwo = 11,
  ActorTimesFour = 12,
  ActorGold = 13,
};
// Added to a miner picture: the stepping one, and the one facing left.
constexpr uint8_t MinerStepPicture = 1;
constexpr uint8_t MinerLeftPicture = 2;

struct TileImages {
  KitImage* images[TileImageCount] = {};
};

struct ActorImages {
  KitImage* images[ActorImageCount] = {};
};

extern TileImages tileImages;
extern ActorImages actorImages;

// File names (in the folder "graphics") of the tile and actor pictures.
const char* tileFileName(int index);
const char* actorFileName(int index);

// Creates and loads the 12 tile pictures (alpha not kept).
void loadTileImages();
// Destroys the tile pictures.
void freeTileImages();
// Creates and loads the 14 actor pictures.
void loadActorImages();
// Destroys the actor pictures.
void freeActorImages();
// A count that grows whenever a sprite set is loaded or freed: a picture drawn from the sets and
// kept stays right while it holds still.
uint32_t spriteSetChanges();
// Opaque copy of tile picture code at (x, y) truncated; codes above 11 draw nothing.
void drawTile(uint8_t code, float x, float y);
// Blended copy of actor picture index at (x, y) truncated; indices above 13 draw nothing.
void drawActor(uint8_t index, float x, float y);
// Actor picture at twice its size about the centre of its 16 x 16 box at (x, y).
void drawActorDouble(uint8_t index, float x, float y);
// Actor picture at forty times its size about the centre of its box.
void drawActorHuge(uint8_t index, float x, float y);
// Actor picture at tenths / 10 of its size, half opacity.
void drawActorScaledTranslucent(uint8_t index, float x, float y, uint8_t tenths);
// A drawing position as the whole pixel the kit takes: truncated toward zero (-3.7 gives -3),
// kept far off the screen for values beyond any picture's reach (NaN included).
int wholePixel(float v);

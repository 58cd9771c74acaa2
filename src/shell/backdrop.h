// The title picture and the brick wall drawn from it, behind the menu and the instructions page.
// The picture holds the logo and two brick strips; the menu loads it when the program starts and
// frees it when it ends, so it serves every screen in between.
#pragma once

#include <cstdint>

struct KitImage;

// graphics\title.png; also the picture the menu's boxes are filled on (its content plays no part).
extern KitImage* titleImage;

// Creates the title picture and loads graphics\title.png into it.
void loadTitleImage();
// Releases the title picture.
void freeTitleImage();
// Draws the brick wall laid out from seed: the same seed gives the same wall. The layout draws from
// a generator of its own, so drawing the wall leaves the game's generator as it was.
void drawBrickBackground(uint32_t seed);
// Puts the game's generator where laying the wall out from seed on it would leave it. A screen with
// the wall behind it does so after every step that a frame follows: the generator's state after
// the screen (what the editor decorates a map from) is then the same, drawn or not.
void settleRandomAsWall(uint32_t seed);
// Draws the logo, blended, at the top left corner of the screen.
void drawLogo();

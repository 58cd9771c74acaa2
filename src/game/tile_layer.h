// The tile grid kept between frames. The grid is drawn whole once for a view and kept by the kit;
// each frame shows the kept grid again and redraws only the cells whose code changed since (a
// pickup taken, a barrel blasted, the keg dropped, an edit). The run and the editor draw their
// grid through here; the result is pixel for pixel the grid drawn afresh.
#pragma once

// Sets the view (offset, zoom; unturned) and draws the tile grid under it on a black screen,
// from the kept grid where it still serves.
void drawTileLayer(float offsetX, float offsetY, float zoom);
// Forgets the kept grid: the next frame draws it whole.
void forgetTileLayer();
// True when BLASTWICK_CHECK_LAYER is set (to anything but "0"): every frame drawn through
// drawCheckedFrame is then drawn again from scratch and compared, and the program stops at the
// first difference. The headless runner draws every frame while it is on.
bool tileLayerChecked();
// Draws one frame by `draw`; under tileLayerChecked, draws it again without the kept grid or a
// kept still frame and ends the program with the frame and pixel where the two differ.
void drawCheckedFrame(void (*draw)());

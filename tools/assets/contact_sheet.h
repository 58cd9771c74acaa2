// The contact sheet: every picture the build made, enlarged and labelled in the game's own font,
// the floors and walls laid out in blocks to show any seam, and sample text as the game draws it.
#pragma once

#include <string>

void makeContactSheet(const std::string& graphicsFolder, const std::string& outPng);

// graphics/title.png: the logo in the region (0, 0)-(389, 46) and the two brick strips of the
// menu wall at (0, 46)-(243, 71) and (0, 71)-(243, 96).
#pragma once

#include <string>

constexpr int TitleWidth = 389;
constexpr int TitleHeight = 96;
constexpr int LogoHeight = 46;
constexpr int StripWidth = 243;
constexpr int StripHeight = 25;

void makeTitle(const std::string& artFolder, const std::string& outFolder);

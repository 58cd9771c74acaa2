// A one-line report of the run record and the map header, "key=value ...", for the headless
// runner's state directive and for tests.
#pragma once

#include <string>

// The state line without its frame number.
std::string formatStateReport();

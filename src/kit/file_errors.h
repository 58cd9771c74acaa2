// Why a file could not be written, in words a player understands and short enough for one line
// of the results panel ("the disk is full").
#pragma once

#include <string>
#include <system_error>

std::string fileErrorText(const std::error_code& error);
// The same for the C library's last error (errno).
std::string lastFileErrorText();
// Why a file could not be read, from the C library's last error ("no permission to read it").
std::string lastReadErrorText();

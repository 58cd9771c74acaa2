/*
 * Sorts an error code into a short fixed phrase, or failing that the system's own message cut
 * short. The errno readers share that sorting and must run right after the failed call, before
 * another call changes errno.
 */
#include "kit/file_errors.h"

#include <cerrno>

std::string fileErrorText(const std::error_code& error) {
  if (!error) return "unknown error";
  // Maps a system's own code to the portable condition where the library knows one, so the
  // std::errc tests below hold across platforms.
  const std::error_condition c = error.default_error_condition();
  if (c == std::errc::no_space_on_device) return "the disk is full";
  // A limit on the size of a process's files (ulimit -f) refuses the write; the kit ignores the
  // signal that would otherwise end the program there (files.cpp).
  if (c == std::errc::file_too_large) return "the file size limit was reached";
  if (c == std::errc::permission_denied || c == std::errc::operation_not_permitted) {
    return "no permission to write";
  }
  if (c == std::errc::read_only_file_system) return "the disk is read-only";
  if (c == std::errc::no_such_file_or_directory || c == std::errc::not_a_directory) {
    return "its folder is missing";
  }
  if (c == std::errc::is_a_directory) return "a folder has its name";
  if (c == std::errc::io_error) return "the disk failed";
  if (c == std::errc::too_many_files_open || c == std::errc::too_many_files_open_in_system) {
    return "too many open files";
  }
#ifdef EDQUOT
  // std::errc has no name for a full quota, so the number itself is compared, and only where
  // numbers are errno values.
  if (c.category() == std::generic_category() && c.value() == EDQUOT)
    return "the disk quota is full";
#endif
  std::string text = error.message();
  // Counted in bytes: a 50-byte message keeps its first 36.
  if (text.size() > 36) text.resize(36);
  return text;
}

std::string lastFileErrorText() {
  // An errno of 0 comes out as "unknown error".
  return fileErrorText(std::error_code(errno, std::generic_category()));
}

std::string lastReadErrorText() {
  // Tested first, since fileErrorText would blame these two on writing.
  if (errno == EACCES || errno == EPERM) return "no permission to read it";
  if (errno == EIO) return "the disk failed";
  return lastFileErrorText();
}

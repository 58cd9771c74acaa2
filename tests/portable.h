// What the tests need of the system where POSIX and Windows name it differently, and the mark of
// a case that cannot run on Windows (it is skipped there visibly, never passed silently).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

inline void setEnvironment(const char* name, const char* value, bool overwrite = true) {
  if (!overwrite && std::getenv(name) != nullptr) return;
#ifdef _WIN32
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}

inline long processId() {
#ifdef _WIN32
  return long(_getpid());
#else
  return long(getpid());
#endif
}

#ifdef _WIN32
// Windows has no read-only folders, no second user to become, no file-size limit on a process.
#define SKIP_ON_WINDOWS(why) GTEST_SKIP() << "not on Windows: " << why
#else
#define SKIP_ON_WINDOWS(why) \
  do {                       \
  } while (0)
#endif

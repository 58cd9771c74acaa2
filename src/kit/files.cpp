#include "kit/files.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <system_error>

#include "kit/file_errors.h"
#include "kit/page.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A limit on the size of the files a process may write (ulimit -f, a shell's or a service's
// resource limits) ends the process with SIGXFSZ at the first write past it, in the middle of a
// save: the won score gone, its temporary file left behind, nothing said. Ignored, the same write
// fails with EFBIG instead and is reported like a full disk. This is done as every program that
// links the kit's file helpers starts (the game, the headless runner, the tools), before main, so
// that no program can forget it.
#ifdef SIGXFSZ
[[maybe_unused]] const bool fileSizeSignalIgnored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
#endif

}  // namespace

std::filesystem::path pathFromUtf8(const std::string& path) {
  return std::filesystem::u8path(path);
}

std::string utf8FromPath(const std::filesystem::path& path) {
  return path.u8string();
}

std::FILE* openFile(const std::string& path, const char* mode) {
#ifdef _WIN32
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(pathFromUtf8(path).wstring().c_str(), wideMode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

std::FILE* openRegularFile(const std::string& path) {
#ifdef _WIN32
  // A path on Windows names no pipe or device unless it says so (\\.\); a folder is refused here.
  std::error_code error;
  if (!std::filesystem::is_regular_file(pathFromUtf8(path), error)) return nullptr;
  return openFile(path, "rb");
#else
  // Opened without waiting (a named pipe with no writer would block the open for ever), then
  // looked at: only a plain file is read.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) close(fd);
  return file;
#endif
}

bool removeFile(const std::string& path) {
  std::error_code error;
  const bool removed = std::filesystem::remove(pathFromUtf8(path), error) && !error;
#ifdef BW_WEB_PAGE
  if (removed) pageStoreSaves();
#endif
  return removed;
}

bool readFileStart(const std::string& path, std::string& bytes, size_t maxBytes) {
  std::FILE* file = openRegularFile(path);
  if (file == nullptr) return false;
  bytes.clear();
  char chunk[4096];
  while (bytes.size() < maxBytes) {
    const size_t want = std::min(sizeof chunk, maxBytes - bytes.size());
    const size_t got = std::fread(chunk, 1, want, file);
    bytes.append(chunk, got);
    if (got < want) break;
  }
  std::fclose(file);
  return true;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
  return readFileStart(path, bytes, std::string::npos);
}

bool writeWholeFile(const std::string& path, const void* bytes, size_t size, std::string* reason) {
  errno = 0;
  std::FILE* file = openFile(path, "wb");
  bool ok = file != nullptr && std::fwrite(bytes, 1, size, file) == size;
  int error = errno;
  if (file != nullptr && std::fclose(file) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok && reason != nullptr) {
    *reason = error != 0 ? fileErrorText(std::error_code(error, std::generic_category()))
                         : "it could not be written";
  }
  return ok;
}

bool flushFileToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

void flushFolderToDisk(const std::string& path) {
#if defined(BW_WEB_PAGE)
  // A page's disk is the browser's storage, which takes the folder's new state in one piece.
  (void)path;
  pageStoreSaves();
#elif !defined(_WIN32)
  std::filesystem::path folder = pathFromUtf8(path).parent_path();
  if (folder.empty()) folder = ".";
  int fd = open(folder.c_str(), O_RDONLY);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
#else
  (void)path;
#endif
}

std::vector<std::string> utf8Arguments(int argc, char** argv) {
  std::vector<std::string> arguments;
#ifdef _WIN32
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide != nullptr) {
    for (int i = 0; i < count; ++i) {
      arguments.push_back(utf8FromPath(std::filesystem::path(wide[i])));
    }
    LocalFree(wide);
    return arguments;
  }
#endif
  for (int i = 0; i < argc; ++i) arguments.push_back(argv[i]);
  return arguments;
}

unsigned long currentProcessId() {
#ifdef _WIN32
  return (unsigned long)GetCurrentProcessId();
#else
  return (unsigned long)getpid();
#endif
}

void useBinaryStandardOutput() {
#ifdef _WIN32
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

#include "app/play_console.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string_view>

#include <SDL2/SDL.h>

#include "engine/core/log.h"

namespace app {
namespace {

constexpr int kTailLines = 15;

// The crash path runs inside a signal handler, where only plain system calls are safe: the log's
// path is kept in a fixed buffer and the tail is read with open/read/write.
char g_logPath[4096];
char g_tail[16384];

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

void Put(const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(STDERR_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<std::size_t>(n);
  }
}

// Prints the log's path and its last lines; safe inside a signal handler.
void PrintLogTail() {
  if (!g_logPath[0]) return;
  Put("rotorcity: the log is ");
  Put(g_logPath);
  const int fd = ::open(g_logPath, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Put(" (it cannot be read)\n");
    return;
  }
  const off_t size = ::lseek(fd, 0, SEEK_END);
  const off_t from = size > static_cast<off_t>(sizeof g_tail - 1)
                         ? size - static_cast<off_t>(sizeof g_tail - 1)
                         : 0;
  ssize_t got = 0;
  if (::lseek(fd, from, SEEK_SET) == from) got = ::read(fd, g_tail, sizeof g_tail - 1);
  ::close(fd);
  if (got <= 0) {
    Put(" (empty)\n");
    return;
  }
  g_tail[got] = '\0';
  ssize_t start = got;
  int lines = 0;
  if (start > 0 && g_tail[start - 1] == '\n') --start;
  while (start > 0 && lines < kTailLines) {
    --start;
    if (g_tail[start] == '\n') ++lines;
  }
  if (g_tail[start] == '\n') ++start;
  Put("; its last lines:\n");
  Put(g_tail + start);
  if (g_tail[got - 1] != '\n') Put("\n");
}

#if !defined(__SANITIZE_ADDRESS__)
// The sanitizer's own report of a crash says more than the log's tail, so its builds leave the
// fatal signals to it.
char g_altStack[1 << 16];

void PutNumber(int value) {
  char digits[16];
  int i = 15;
  digits[i] = '\0';
  unsigned v = value < 0 ? 0u : static_cast<unsigned>(value);
  do {
    digits[--i] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v && i > 0);
  Put(digits + i);
}

void OnCrash(int signal) {
  Put("rotorcity: the game crashed (signal ");
  PutNumber(signal);
  Put(")\n");
  PrintLogTail();
  // Back to the default action: raising again ends the process as the signal would have, core
  // dump included.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}
#endif

void OnTerminate() {
  std::string what = "an unknown error";
  if (auto current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
  }
  engine::Log::Error("Fatal: " + what);
  // abort() below must not report a second time.
  ::signal(SIGABRT, SIG_DFL);
  Put("rotorcity: the game stopped on a fatal error\n");
  PrintLogTail();
  std::abort();
}

}  // namespace

bool DisplayReachable() {
  if (EnvSet("SDL_VIDEODRIVER")) return true;  // asked for: the caller knows what it wants
  if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) return false;
  // A display variable can name a server that is gone (an old remote session): ask SDL, which
  // falls back to drawing offscreen when no real driver starts.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  const bool real = !name.empty() && name != "offscreen" && name != "dummy";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

const char* NoDisplayLine() {
  return "rotorcity: no display to open the game window on (neither X nor Wayland is reachable); "
         "run it on a desktop, or save a frame with ./rotorcity shot OUT.png";
}

bool VerboseFromEnvironment() {
  const char* v = std::getenv("ROTORCITY_VERBOSE");
  return v && *v && std::string_view(v) != "0";
}

void StartPlayConsole(bool verbose) {
  engine::Log::SetConsoleLevel(verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
}

void AnnounceLog(const std::string& logPath) {
  if (logPath.empty()) return;
  std::cerr << "rotorcity: the log is " << logPath << '\n';
  std::strncpy(g_logPath, logPath.c_str(), sizeof g_logPath - 1);
  std::set_terminate(OnTerminate);
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's own report of a crash says more than the log's tail.
  return;
#else
  stack_t alt{};
  alt.ss_sp = g_altStack;
  alt.ss_size = sizeof g_altStack;
  ::sigaltstack(&alt, nullptr);  // a stack overflow still gets its report
  struct sigaction action {};
  action.sa_handler = OnCrash;
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    ::sigaction(signal, &action, nullptr);
#endif
}

void ReportFatal(const std::string& message) {
  engine::Log::Error(message);  // errors reach the terminal as well as the file
  std::cerr.flush();
  PrintLogTail();
}

}  // namespace app

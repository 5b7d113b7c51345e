// Messages before the game's window exists (no data.bin, no display for the game, no renderer): the
// desktop's own error box through zenity or kdialog, which draw with the desktop's fonts, run as a child
// process that ends with the game however the game ends.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "media/internal.h"

namespace media {

std::vector<std::string> NativeMessageArguments(const std::string& program, const std::string& caption,
                                                const std::string& text) {
  if (program == "kdialog") return {"kdialog", "--error", text, "--title", caption};
  // Without --no-markup zenity reads the text as Pango markup: a "<" or "&" in a message would blank it.
  return {"zenity", "--error", "--title=" + caption, "--text=" + text, "--no-markup"};
}

namespace {

// The program's full path on PATH, empty when it is not there.
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return "";
  std::string folders = path;
  size_t start = 0;
  for (;;) {
    const size_t end = folders.find(':', start);
    const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) return "";
    start = end + 1;
  }
}

bool HaveDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return true;
  }
  return false;
}

// A request to end the game (SIGTERM, SIGINT) while SDL's events are running: it is left queued for the game.
bool QuitQueued() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

// Runs the box and waits for it. False when it showed nothing: the program did not start, or it could not
// open the display (zenity then says so on stderr and ends with 1, as it does when the box is closed).
bool RunNativeMessage(const std::string& path, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int err[2];
  if (pipe2(err, O_CLOEXEC) != 0) return false;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    close(err[0]);
    close(err[1]);
    return false;
  }
  if (pid == 0) {
    // The box goes when the game goes, also when the game is killed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
    }
    dup2(err[1], 2);
    signal(SIGPIPE, SIG_DFL);  // ignored by the game, not by the box
    signal(SIGXFSZ, SIG_DFL);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  close(err[1]);
  std::string complaints;
  int status = 0;
  pollfd readable = {err[0], POLLIN, 0};
  for (;;) {
    if (poll(&readable, 1, 100) > 0) {
      char buffer[4096];
      const ssize_t n = read(readable.fd, buffer, sizeof buffer);
      if (n > 0 && complaints.size() < 65536) complaints.append(buffer, static_cast<size_t>(n));
      if (n == 0) readable.fd = -1;  // closed: poll only waits from now on
    }
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      status = -1;
      break;
    }
    if (QuitQueued()) {
      kill(pid, SIGTERM);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      close(err[0]);
      return true;  // shown, and the game ends now
    }
  }
  close(err[0]);
  const int code = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 0) return true;
  return code == 1 && complaints.find("cannot open display") == std::string::npos;
}

}  // namespace

bool ShowNativeMessage(const char* caption, const char* text) {
  if (!HaveDisplay()) return false;
  for (const std::string program : {"zenity", "kdialog"}) {
    const std::string path = FindOnPath(program);
    if (path.empty()) continue;
    if (RunNativeMessage(path, NativeMessageArguments(program, caption != nullptr ? caption : "",
                                                      text != nullptr ? text : "")))
      return true;
  }
  return false;
}

}  // namespace media

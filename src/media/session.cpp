// The ways a session ends besides Esc and the window's close button: ending signals, a display that goes away,
// and the game's own routine that must run meanwhile (the editor's autosave) wherever the game is waiting.
#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "media/chooser.h"
#include "media/internal.h"

extern char** environ;

namespace {

void (*PumpHook)() = nullptr;
void (*LostDisplayHook)() = nullptr;
bool InPumpHook = false;

// A closed terminal (SIGHUP) or Ctrl+\ (SIGQUIT) ends the game as SIGTERM does: SDL turns that into a quit
// event, and the game then ends the usual way, saving what it keeps. raise is safe in a signal handler.
void EndAsTerminated(int) { raise(SIGTERM); }

void WriteError(const char* text) {
  ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

// Xlib calls this when the connection to the X server is gone (the server ended, the window's client was
// killed, the session logged out). Xlib would exit() from inside the frame's present while the audio thread
// still mixes; here the game's unsaved work is written from memory, without a single X call, the mixing
// thread is stopped and joined, and the process ends with _exit, so that no exit handler races anything.
[[noreturn]] void EndWithoutDisplay(const char* why) {
  WriteError(why);
  if (LostDisplayHook != nullptr) LostDisplayHook();
  media::CloseAudio();
  _exit(1);
}

int DisplayLost(Display*) { EndWithoutDisplay("Pelvoro!!: the connection to the display was lost\n"); }

unsigned long OurWindowId = 0;

// Xlib's own handler of protocol errors prints the error and calls exit() too. A window destroyed by another
// client (xdotool windowclose, a desktop tearing it down) shows itself as errors about our window's id: the
// game then ends as on a lost display. Other errors are reported and the game goes on (SDL handles the errors
// it expects with handlers of its own around those requests).
int ProtocolError(Display*, XErrorEvent* error) {
  const bool windowGone = (error->error_code == BadWindow || error->error_code == BadDrawable) &&
                          OurWindowId != 0 && error->resourceid == OurWindowId;
  if (windowGone) EndWithoutDisplay("Pelvoro!!: the window was destroyed\n");
  char line[160];
  std::snprintf(line, sizeof line, "Pelvoro!!: X error %d (request %d.%d) on resource 0x%lx\n", error->error_code,
                error->request_code, error->minor_code, error->resourceid);
  WriteError(line);
  return 0;
}

// SDL loads libX11 itself; its handler is set through the library SDL loaded, only where SDL drives X11.
void InstallDisplayLostHandler() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (x11 == nullptr) return;
  using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
  using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
  auto setIOError = reinterpret_cast<SetIOErrorHandler>(dlsym(x11, "XSetIOErrorHandler"));
  auto setError = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"));
  OurWindowId = media::NativeWindowId();
  if (setIOError != nullptr) setIOError(DisplayLost);
  if (setError != nullptr) setError(ProtocolError);
  dlclose(x11);  // SDL still holds it open
}

}  // namespace

void SetPumpHook(void (*hook)()) { PumpHook = hook; }
void SetLostDisplayHook(void (*hook)()) { LostDisplayHook = hook; }

namespace media {

void RunPumpHook() {
  // The hook may show a message, which pumps messages itself.
  if (PumpHook == nullptr || InPumpHook) return;
  InPumpHook = true;
  PumpHook();
  InPumpHook = false;
}

void ForgetPumpHookInChild() {
  PumpHook = nullptr;
  LostDisplayHook = nullptr;
}

void InstallSessionEndHandlers() {
  // A signal that whoever started the game ignores (nohup, a shell's background job) stays ignored, as SDL
  // does for SIGINT and SIGTERM.
  for (int signal : {SIGHUP, SIGQUIT}) {
    struct sigaction now = {};
    if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
    struct sigaction action = {};
    action.sa_handler = EndAsTerminated;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
  // A write to a pipe whose reader has gone (stderr of a launcher that ended) fails with EPIPE instead of
  // killing the game.
  signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit a write fails with EFBIG like a full disk, and the game says so, instead of ending.
  signal(SIGXFSZ, SIG_IGN);
  InstallDisplayLostHandler();
}

}  // namespace media

int media::SpawnProgram(pid_t* pid, const char* program, const posix_spawn_file_actions_t* actions,
                        char* const argv[]) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  const int result = posix_spawnp(pid, program, actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  return result;
}

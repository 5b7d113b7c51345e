// Opening an address with the desktop's default program (the editor's help page) through xdg-open. SDL's own
// SDL_OpenURL reports success as soon as it has forked, whether or not anything could open the address, so
// xdg-open is run here and its answer awaited for a moment: an exit status other than 0 (no browser) or no
// xdg-open at all is a failure; a program still running after that moment is a browser that has the page.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <vector>

#include "media/internal.h"


namespace {

constexpr int AnswerWaitMs = 3000;

// Programs still running when OpenUrl returned; reaped once they have ended.
std::vector<pid_t> StillRunning;

void ReapEnded() {
  for (size_t i = 0; i < StillRunning.size();) {
    int status = 0;
    if (waitpid(StillRunning[i], &status, WNOHANG) != 0) StillRunning.erase(StillRunning.begin() + i);
    else ++i;
  }
}

}  // namespace

int OpenUrl(const char* url) {
  if (url == nullptr) return -1;
  ReapEnded();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(url), nullptr};
  pid_t pid = -1;
  const int spawned = media::SpawnProgram(&pid, program, &actions, argv);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  const int start = NowMs();
  while (((NowMs() - start) & 0x7FFFFFFF) < AnswerWaitMs) {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
    if (ended < 0 && errno != EINTR) return -1;
    SDL_Delay(10);
  }
  StillRunning.push_back(pid);
  return 0;
}

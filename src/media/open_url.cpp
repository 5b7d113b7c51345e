// Opening an address with the desktop's default program (the editor's help page).
#include <SDL2/SDL.h>
#include <signal.h>

#include "media/internal.h"

int OpenUrl(const char* url) {
  if (url == nullptr) return -1;
  // The game ignores SIGPIPE; the browser it starts gets the default back, as any program expects.
  struct sigaction ignored, standard = {};
  standard.sa_handler = SIG_DFL;
  sigaction(SIGPIPE, &standard, &ignored);
  const int result = SDL_OpenURL(url) == 0 ? 0 : -1;
  sigaction(SIGPIPE, &ignored, nullptr);
  return result;
}

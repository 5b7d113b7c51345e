/* The yardstick of cpu.sh: the least a frame of the game's shape costs. Each frame clears an 800 x 600 target
   texture, copies a 32 x 32 sprite into it 200 times, copies its 640 x 480 top-left part to the window,
   presents, and sleeps to the next 1/60 s (an absolute deadline on CLOCK_MONOTONIC). Runs until killed.
   "bare_loop W H" shows a W x H part in a window of that size instead (the editor's window is 800 x 600).
   With PELVORO_FRAME_MARKS set it writes "frame wait <ns past due> <CLOCK_MONOTONIC ns>" on stderr after
   each sleep, as the game does. */
#include <SDL2/SDL.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long NowNs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

int main(int argc, char** argv) {
  const int width = argc > 2 ? atoi(argv[1]) : 640, height = argc > 2 ? atoi(argv[2]) : 480;
  if (width <= 0 || width > 800 || height <= 0 || height > 600) return 2;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (window == NULL) return 1;
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (renderer == NULL) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == NULL) return 1;
  SDL_Texture* target =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 800, 600);
  SDL_Texture* sprite =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
  if (target == NULL || sprite == NULL) return 1;
  static Uint32 pixels[32 * 32];
  for (int i = 0; i < 32 * 32; ++i)
    pixels[i] = (i % 7 == 0) ? 0x00000000u : 0xFF000000u | (Uint32)(i * 2654435761u >> 8);
  SDL_UpdateTexture(sprite, NULL, pixels, 32 * 4);
  SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
  const int marks = getenv("PELVORO_FRAME_MARKS") != NULL;
  const long long period = 1000000000LL / 60;
  long long due = NowNs() + period;
  for (unsigned frame = 0;; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return 0;
    }
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < 200; ++i) {
      SDL_Rect at = {(int)((i * 37 + frame) % 768), (int)((i * 53) % 568), 32, 32};
      SDL_RenderCopy(renderer, sprite, NULL, &at);
    }
    SDL_SetRenderTarget(renderer, NULL);
    SDL_Rect part = {0, 0, width, height};
    SDL_RenderCopy(renderer, target, &part, &part);
    SDL_RenderPresent(renderer);
    long long now = NowNs();
    if (now < due) {
      struct timespec deadline = {(time_t)(due / 1000000000LL), (long)(due % 1000000000LL)};
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, NULL) == EINTR) {
      }
      if (marks) fprintf(stderr, "frame wait %lld %lld\n", NowNs() - due, NowNs());
      due += period;
    } else {
      due = now + period;  /* late: no catching up */
    }
  }
}

// What the media layer's own files share: the SDL window and renderer, the draw state, handle tags and the
// loading thread. Nothing outside src/media includes this.
#pragma once

#include <SDL2/SDL.h>
#include <spawn.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/media.h"

namespace media {

// ---- window.cpp
extern SDL_Window* Window;
extern SDL_Renderer* Renderer;
extern SDL_Texture* Target;  // the drawing surface; the window shows its client-sized top-left part
extern int SurfaceWidth, SurfaceHeight;
extern int ClientWidth, ClientHeight;
// Every drawing operation begins here: waits while the window is inactive, then tells whether there is a
// renderer to draw into and drawing is switched on; if so, keeps the last presented frame (clearing: the whole
// surface is about to be cleared, so the frame can be kept without a copy).
bool WaitToDraw(bool clearing = false);
// PresentFrame's part of it: the wait and the answer only.
bool WaitToPresent();
// Keeps what the window shows as the last frame before the surface changes (window.cpp).
void KeepShownFrame(bool clearing);
// Set by WaitFrameDue: the loop paces itself, so the next present need not.
extern bool FrameWaitedSincePresent;
// Tries the window icon again once the data files can be read.
void RetryWindowIcon();
// The one wait for an inactive window. Drawing reaches it through WaitToDraw, every sound operation through
// the handle lookup that each of them starts with, the keyboard through ReadKeyboard.
void GuardActive();
// Set by Alt+Enter: the Enter key stays hidden from the game until it is released (the switch can drop the
// Alt key from the keyboard state while Enter is still down).
extern bool EnterSwallowed;
// Where the picture goes in a window: its whole scale factor (at least 1) and top-left corner, in output
// pixels.
struct PictureFit {
  int factor = 1;
  int x = 0, y = 0;
};
PictureFit FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);
// Turns a point in window coordinates into picture pixels (outside the picture: below 0 or past its size).
void WindowPointToPicture(int* x, int* y);
// The inverse: a rectangle of picture pixels in window points.
SDL_Rect PictureRectToWindow(int x, int y, int w, int h);
// Tells the input method where the text being typed is, given in picture pixels, so that its candidate window
// opens there however the picture is scaled.
void SetImeArea(int x, int y, int w, int h);

// ---- clock.cpp
// Sleeps until NowTicks() reaches due: one sleep to an absolute deadline, so that a frame neither spins nor
// wakes early. With test clock hooks set it steps the hooked clock instead.
void SleepUntilTicks(int64_t due);
// With PELVORO_FRAME_MARKS set, writes "frame <kind> <ns past due> <CLOCK_MONOTONIC ns>" on stderr when a
// frame wait of this kind ("wait" for WaitFrameDue, "present" for the paced present) ends, for the frame
// benchmark (tests/bench/cpu.sh); does nothing otherwise.
void MarkFrameDue(const char* kind, int64_t due);

// ---- draw.cpp
// The blend state of SetBlendMode, applied by every drawing operation.
extern int BlendMode;
extern int BlendParam;
// True while the clip rectangle is empty: nothing may be drawn.
bool ClipIsEmpty();
// Re-applies the clip rectangle (SDL resets it whenever the render target changes).
void ApplyClip();
// Sets the blend of a texture for one drawing: transparent 0 draws it opaque.
void PrepareTexture(SDL_Texture* texture, int transparent, Color tint = 0xFFFFFFFFu);
// The blend mode, clip rectangle and drawing switch the game has set, so that a box drawn over the game can
// put them back.
struct DrawSettings {
  int blendMode = BlendNone, blendParam = 0;
  bool clipSet = false;
  SDL_Rect clip = {0, 0, 0, 0};
  bool drawing = true;
};
DrawSettings CurrentDrawSettings();
void RestoreDrawSettings(const DrawSettings& settings);

// ---- handles: a type tag above the slot index, so that a handle of one kind is never taken for another
enum HandleKind { KindPicture = 1, KindSound = 2, KindFont = 3, KindTextInput = 4 };
inline int MakeHandle(HandleKind kind, int index) { return (kind << 24) | index; }
inline int HandleIndex(int handle, HandleKind kind) {
  if (handle < 0 || (handle >> 24) != kind) return -1;
  return handle & 0xFFFFFF;
}

// ---- loader.cpp: one loading thread for pictures and sounds
// Queues work for the loading thread; counts as pending until it has run.
void QueueLoad(std::function<void()> work);
int PendingLoads();
// Blocks until state is no longer 1 (loading).
void WaitForLoad(const std::atomic<int>& state);
// Called by the loading thread after it changed a state.
void NotifyLoadDone();
// Waits until the queue is empty (before freeing anything the thread may touch).
void DrainLoads();

// ---- picture.cpp / sound.cpp
// Whether LoadPicture and LoadSound hand their work to the loading thread.
bool AsyncLoadingOn();
int PictureLoadState(int handle);
int SoundLoadState(int handle);
// Creates the textures of pictures the loading thread has finished (main thread only).
void CreatePendingTextures();
// Decodes PNG bytes into ARGB pixels (straight alpha). False on a bad file.
bool DecodePng(const std::string& bytes, std::vector<uint32_t>* pixels, int* width, int* height);
// The same into a buffer that is not cleared first: the decoder writes every pixel, and clearing megabytes
// of pictures only to overwrite them costs the loading screen time.
bool DecodePng(const std::string& bytes, std::unique_ptr<uint32_t[]>* pixels, int* width, int* height);

// ---- sound_stream.cpp: long MP3 files decoded while they play, mixed through the mixer's music hook
struct StreamedSound;
struct FreeStreamedSound {
  void operator()(StreamedSound* sound) const;
};
using StreamedSoundPtr = std::unique_ptr<StreamedSound, FreeStreamedSound>;
// Takes the file's bytes when they are an MP3 long enough to stream (a decoder per voice on them); else
// nullptr and the bytes are left in *bytes. Only once StreamingReady.
StreamedSoundPtr OpenStreamedSound(std::string* bytes, int voices);
bool StreamingReady();
// With the mixer open: hooks the mixing of streamed voices in; StopStreamMixing before the mixer closes.
void StartStreamMixing();
void StopStreamMixing();
// A loaded streamed sound joins the mix; RemoveStreamedSounds before any of them is freed.
void AddStreamedSound(StreamedSound* sound);
void RemoveStreamedSounds();
// Starts a voice from the beginning (false when its decoder cannot go back there), stops it.
bool StartStreamVoice(StreamedSound* sound, int voice, bool loop);
void StopStreamVoice(StreamedSound* sound, int voice);
bool StreamVoicePlaying(StreamedSound* sound, int voice);
void SetStreamGain(StreamedSound* sound, float gain);
int64_t StreamedFrames(const StreamedSound* sound);
// Adds every playing voice to length bytes of device-format samples (with the voices' lock held).
void MixStreamedSounds(Uint8* stream, int length);

// ---- input.cpp
// Every key counts as up until the keyboard reports it again (after another program had the keyboard).
void ForgetKeyStates();
// The keys down now count as up until they are released (after a file chooser closed).
void HoldKeysUntilReleased();
// Latches the press of a key, mouse button or controller button for the next sample.
void LatchInputEvent(const SDL_Event& event);
// A frame is presented: the mouse press it showed is done with.
void EndMouseFrame();
// Events are in: the next mouse press not shown yet is shown in this frame, unless it showed one already.
void ShowNextClick();
// Game controllers, opened as they are plugged in.
void HandleControllerEvent(const SDL_Event& event);
void CloseControllers();

// ---- textinput.cpp: keyboard and text events for the active text-input line
void HandleTextInputEvent(const SDL_Event& event);
// Forgets every text-input line (EndMedia).
void CloseTextInputs();
// Height of a font's glyph cell in pixels, 0 for an invalid font (font.cpp).
int FontCellHeight(FontHandle font);

// ---- font.cpp / sound.cpp: opened by InitMedia, closed by EndMedia
void CloseFonts();
bool OpenAudio();
void CloseAudio();

// ---- message_box.cpp: messages drawn in the game's own window
enum MessageOutcome { MessageNoWindow, MessageAnswered, MessageClosed };
// Draws the message as a modal box over the last frame and waits, keeping the window drawn and answering,
// until OK is chosen (Enter, Space, Z, Esc, a controller's A, a click on the button) or the game is asked to
// end (window closed, SIGTERM, SIGINT); that request is then left in the queue for the game's own loop.
MessageOutcome RunMessageBox(const char* caption, const char* text);
// The lines of a message in a box width pixels wide, as measure gives widths: a new line at each line feed,
// breaks between words of Latin text and between any two Japanese characters, never before a closing mark
// such as "。" or "）"; a word wider than the box is cut where it must.
std::vector<std::u16string> WrapMessageText(const std::u16string& text, int width,
                                            const std::function<int(const std::u16string&)>& measure);
// Where the box and its parts go on a picture of the given size (the box centred on it); at most as many lines
// as fit, the last one ending in "…" when some were left out.
struct MessageBoxLayout {
  int x = 0, y = 0, w = 0, h = 0;
  int captionHeight = 0;
  int iconX = 0, iconY = 0, iconRadius = 0;  // centre of the error mark
  int textX = 0, textY = 0, textWidth = 0, lineHeight = 0;
  int buttonX = 0, buttonY = 0, buttonW = 0, buttonH = 0;
  std::vector<std::u16string> lines;
};
MessageBoxLayout LayOutMessageBox(const std::u16string& text, int pictureWidth, int pictureHeight,
                                  const std::function<int(const std::u16string&)>& measure);
// The box for one message, laid out with the game's font, and one drawing of it on the surface (the button
// shown pressed while held).
struct MessageBoxView {
  std::u16string caption;
  MessageBoxLayout layout;
};
MessageBoxView PrepareMessageBox(const char* caption, const char* text);
void DrawMessageBox(const MessageBoxView& view, bool buttonHeld);

// ---- message_native.cpp: messages before the window exists
// The argument list (program name first) of the desktop's error box: "zenity" or "kdialog".
std::vector<std::string> NativeMessageArguments(const std::string& program, const std::string& caption,
                                                const std::string& text);
// Shows the message through zenity or kdialog, whichever is found first on PATH, and waits until it is
// closed. False when neither could show it (not installed, no display).
bool ShowNativeMessage(const char* caption, const char* text);

// ---- child_task.cpp: what a forked child must forget of its parent's devices (sound.cpp, window.cpp)
void ForgetAudioInChild();
void ForgetWindowInChild();

// ---- session.cpp
// The game's routine for every pump of messages (PumpMessages and the choosers' own loops), at most one at a
// time.
void RunPumpHook();
// The child of a fork must not run the game's routines of the parent (it would write the parent's files).
void ForgetPumpHookInChild();
// Starts a program (searched on PATH) with the signals the game ignores back at their defaults, as any program
// expects; posix_spawnp's result.
int SpawnProgram(pid_t* pid, const char* program, const posix_spawn_file_actions_t* actions, char* const argv[]);
// SIGHUP and SIGQUIT as SIGTERM, SIGPIPE and SIGXFSZ ignored, and the handler of a lost X connection; after the window
// exists (SDL sets its own signal handlers and loads libX11 then).
void InstallSessionEndHandlers();

}  // namespace media

// The editor's set is written to a stage-set file of its own a few seconds after each change and when the
// program ends, and read back at start-up, so that Esc or a crash never loses an evening of editing. The timer
// runs at every pump of messages, so test play, a chooser, a message or a window in the background never hold
// it up. When the file cannot be written the editor says so until a write succeeds, and Esc asks once.
#include <memory>

#include "editor/editor.h"
#include "game/assets.h"
#include "game/scenes.h"
#include "game/texts.h"
#include "media/media.h"
#include "stage/stageset.h"

namespace {

bool Unsaved = false;
int FirstUnsavedChangeMs = 0;
bool Failing = false;  // the last write failed; the set on disk is older than the editor's
bool EscAsked = false;


void WriteAutosave() {
  // A failed write is tried again after the next delay; the editor goes on either way, and the old file is
  // left whole.
  if (WriteStageSetFile(AutosavePath(), EditorStageSet)) {
    Unsaved = false;
    Failing = false;
    EscAsked = false;
  } else {
    FirstUnsavedChangeMs = NowMs();
    Failing = true;
  }
}

}  // namespace

std::string AutosavePathOverride;

std::string AutosavePath() {
  return AutosavePathOverride.empty() ? WritableFilePath("editor-autosave.plvsd") : AutosavePathOverride;
}

void MarkEditorSetChanged() {
  if (Unsaved) return;
  Unsaved = true;
  FirstUnsavedChangeMs = NowMs();
}

// Counted from the first unsaved change, so that painting without pause is still saved every few seconds.
void AutosaveTick() {
  if (Unsaved && ((NowMs() - FirstUnsavedChangeMs) & 0x7FFFFFFF) >= AutosaveDelayMs) WriteAutosave();
}

void AutosaveNow() {
  if (Unsaved) WriteAutosave();
}

bool AutosaveFailing() { return Failing && Unsaved; }

bool RestoreAutosave() {
  Unsaved = false;
  Failing = false;
  EscAsked = false;
  auto set = std::make_unique<StageSet>();
  if (ReadStageSetFile(AutosavePath(), set.get()) != StageSetRead) return false;
  EditorStageSet = *set;
  return true;
}

void EditorShutdown() { AutosaveNow(); }

bool EscMayEndGame(bool newPress) {
  if (!Unsaved) return true;
  if (!newPress) return EscAsked && !Failing;  // the Esc that asked, still held
  WriteAutosave();  // the folder may take it now
  if (!Unsaved) return true;
  if (EscAsked) return true;
  EscAsked = true;
  ShowEditorNotice(Text("autosave.esc_notice"));
  ShowMessageBox("Pelvoro!!", TextUtf8("autosave.esc_question"));
  return false;
}

void DrawAutosaveWarning() {
  if (!AutosaveFailing()) return;
  const char16_t* text = Text("autosave.failing");
  const int width = MeasureText(text, static_cast<int>(std::char_traits<char16_t>::length(text)), EditorFont12);
  DrawRect(MapViewLeft + 8, 452, MapViewLeft + 20 + width, 474, MakeColor(0, 0, 0), 1);
  DrawRect(MapViewLeft + 8, 452, MapViewLeft + 20 + width, 474, MakeColor(255, 64, 64), 0);
  DrawTextWithFont(MapViewLeft + 14, 457, text, MakeColor(255, 96, 96), EditorFont12, 0, 0);
}

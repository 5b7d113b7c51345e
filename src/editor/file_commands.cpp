// F4, F3 and Ctrl+S of the editor: the editor's set saved to, and opened from, a stage-set file the user
// chooses, and saved again to the file it came from.
#include "editor/file_commands.h"

#include <filesystem>
#include <string>

#include "editor/editor.h"
#include "game/texts.h"
#include "media/media.h"
#include "stage/builtin_loader.h"
#include "stage/stageset.h"

bool (*ChooseSetFile)(int purpose, std::string* path) = ChooseFile;

namespace {

std::string KnownPath;  // the file last saved to or opened from in this run

// The file's name for a confirmation, cut where it would run across the map view.
std::u16string ShownName(const std::string& path) {
  std::u16string name = Utf8ToUtf16(std::filesystem::path(path).filename().string().c_str());
  constexpr size_t Longest = 40;
  if (name.size() > Longest) name = name.substr(0, Longest - 1) + u"…";
  return name;
}

void Confirm(const char* text, const std::string& path) {
  ShowEditorConfirmation(FormatTextV(Text(text), ShownName(path).c_str()));
}

// A set that could not be written must not look saved.
bool Write(const std::string& path) {
  if (WriteStageSetFile(path, EditorStageSet)) {
    Confirm("tools.saved", path);
    return true;
  }
  Editor.InputCooldown = 20;  // the message is modal: its closing click places nothing
  ShowMessageBox(TextUtf8("message.error"), TextUtf8("message.set_save_failed"));
  return false;
}

}  // namespace

int SaveEditorSet() {
  Editor.InputCooldown = 20;
  std::string path;
  if (!ChooseSetFile(ChooseSaveStageSet, &path)) return -1;
  // Ctrl+S goes where the user saved last; after a failed save that is nowhere, so that it asks again.
  KnownPath = Write(path) ? path : std::string();
  return 0;
}

int OpenIntoEditorSet() {
  Editor.InputCooldown = 20;
  std::string path;
  if (!ChooseSetFile(ChooseOpenStageSet, &path)) return -1;
  const StageSetReadResult result = ReadStageSetFile(path, &EditorStageSet);
  if (result == StageSetRefused) {
    ShowMessageBox(TextUtf8("message.error"), StageLoadFailedMessage());
    return -1;
  }
  if (result == StageSetRead) {
    KnownPath = path;
    Confirm("tools.opened", path);
  }
  return 0;
}

int SaveEditorSetAgain() {
  // A file made read-only since (or opened read-only) is not written over without the chooser's question.
  if (KnownPath.empty() || IsReadOnlyStageSetFile(KnownPath)) return SaveEditorSet();
  Write(KnownPath);
  return 0;
}

const std::string& KnownSetPath() { return KnownPath; }
void ForgetKnownSetPath() { KnownPath.clear(); }

// F4, F3 and Ctrl+S of the editor: save the editor's set to a file chosen by the user, open a file into it,
// save it again to the file it was last saved to or opened from.
#pragma once

#include <string>

// Sets the input cooldown, asks for a path and writes the set. 0 written (or failed with a message), -1 cancelled.
int SaveEditorSet();
// Sets the input cooldown, asks for a path and reads the file into the editor's set. 0 read (or the file
// could not be opened), -1 cancelled or refused.
int OpenIntoEditorSet();
// Writes the set to the file it was last saved to or opened from in this run, without asking; with no such
// file, or one that is read-only now (saving over it is asked about first), it does what SaveEditorSet does.
int SaveEditorSetAgain();
// That file, empty when there is none.
const std::string& KnownSetPath();
void ForgetKnownSetPath();
// How the chooser is asked: ChooseFile, or a test's stand-in.
extern bool (*ChooseSetFile)(int purpose, std::string* path);

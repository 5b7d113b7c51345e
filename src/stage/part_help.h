// The editor's help lines of each part, one table per language.
#pragma once

struct PartHelpEntry {
  int Count;
  const char16_t* Lines[4];
};

extern const PartHelpEntry EnglishPartHelp[256];

// The media layer's own texts, looked up through the game when it has handed over its lookup.
#include "media/media.h"

namespace {
const char* (*Lookup)(const char* key) = nullptr;
}

void SetMediaTextLookup(const char* (*lookup)(const char* key)) { Lookup = lookup; }

const char* MediaText(const char* key, const char* japanese) {
  const char* text = Lookup != nullptr ? Lookup(key) : nullptr;
  return text != nullptr ? text : japanese;
}

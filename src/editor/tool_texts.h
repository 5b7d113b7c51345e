// Every text the editor's map tools, the overview and the confirmations show, in one table, so that they are
// translated together. Texts with %d or %s are formats (FormatTextV).
#pragma once

enum ToolText {
  TextSaved,          // %s: the file's name
  TextOpened,         // %s: the file's name
  TextUndone,         // %d: the stage changed, 1..30
  TextRedone,         // %d: the stage changed, 1..30
  TextCopied,         // %d x %d cells
  TextCut,            // %d x %d cells
  TextDeleted,        // %d x %d cells
  TextPasted,         // %d x %d cells
  TextStampHint,      // while a stamp is shown
  TextOverviewTitle,  // over the overview
  ToolTextCount
};

const char16_t* ToolTextOf(ToolText text);

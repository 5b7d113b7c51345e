/*
 * Storage of the play globals; KillerObject starts at -1, meaning none.
 */
#include "play/playstate.h"

PlayState Play;
int SelectedStage = 1;
int CustomStageIndex = 0;
int KillerKind = 0;
int KillerObject = -1;
DebrisSlot DebrisSlots[DebrisSlotCount];
int BloodState = 0;
BloodDrop BloodDrops[BloodDropCount];

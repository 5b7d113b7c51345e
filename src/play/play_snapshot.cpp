/*
 * Copies every global that the play routines read or change into a PlaySnapshot, and writes them
 * back. Taking fills the snapshot's vectors and arrays from the globals, and restoring writes each
 * field back. The random generator and the previous keys come back as well, so playing the same
 * keys from a restored snapshot gives the same frames. The map is copied only while its storage is
 * valid.
 */
#include "play/play_snapshot.h"

#include <algorithm>
#include <cstring>

#include "game/state.h"
#include "media/media.h"
#include "play/play_map.h"
#include "stage/scan.h"

namespace {

// The storage of the map being played: all of StageMap (a restart reloads every cell the stage covers), or
// the custom set's slot.
uint8_t* MapStorage() { return Play.PlaySource == 1 ? PlayMapBase() : StageMap; }
size_t MapStorageBytes() { return Play.PlaySource == 1 ? static_cast<size_t>(CustomCells) : sizeof StageMap; }
// False when a custom stage is played with an index outside the set, so that no slot is then read
// or written.
bool MapStorageValid() {
  return Play.PlaySource != 1 || (CustomStageIndex >= 0 && CustomStageIndex < CustomStageCount);
}

}  // namespace

void TakePlaySnapshot(PlaySnapshot* s) {
  s->State = Play;
  if (MapStorageValid()) s->Map.assign(MapStorage(), MapStorage() + MapStorageBytes());
  else s->Map.clear();
  s->Width = StageWidth;
  s->Height = StageHeight;
  s->Goal = GoalPlaced;
  // A bad ObjectCount never copies past StageObjects.
  const int count = std::clamp(ObjectCount, 0, MaxStageObjects);
  s->Objects.assign(StageObjects, StageObjects + count);
  s->Killer = KillerKind;
  s->KillerIndex = KillerObject;
  s->Blood = BloodState;
  std::copy(std::begin(BloodDrops), std::end(BloodDrops), s->Drops.begin());
  std::copy(std::begin(DebrisSlots), std::end(DebrisSlots), s->Debris.begin());
  std::memcpy(s->RestartPoints, RestartPointInMap, sizeof RestartPointInMap);
  std::memcpy(s->PrevKeys, PrevKeyState, sizeof PrevKeyState);
  s->RandomState = RandomGeneratorState();
  s->Scene = SceneId;
}

void RestorePlaySnapshot(const PlaySnapshot& s) {
  Play = s.State;
  // A map of another size, such as the empty one taken while storage was invalid, leaves the cells
  // as they are.
  if (MapStorageValid() && s.Map.size() == MapStorageBytes()) std::memcpy(MapStorage(), s.Map.data(), s.Map.size());
  StageWidth = s.Width;
  StageHeight = s.Height;
  GoalPlaced = s.Goal;
  std::copy(s.Objects.begin(), s.Objects.end(), StageObjects);
  // The count follows the copied size, so it is at most MaxStageObjects.
  ObjectCount = static_cast<int>(s.Objects.size());
  KillerKind = s.Killer;
  KillerObject = s.KillerIndex;
  BloodState = s.Blood;
  std::copy(s.Drops.begin(), s.Drops.end(), std::begin(BloodDrops));
  std::copy(s.Debris.begin(), s.Debris.end(), std::begin(DebrisSlots));
  std::memcpy(RestartPointInMap, s.RestartPoints, sizeof RestartPointInMap);
  std::memcpy(PrevKeyState, s.PrevKeys, sizeof PrevKeyState);
  SetRandomGeneratorState(s.RandomState);
  SceneId = s.Scene;
}

#!/usr/bin/env bash
# The rooms of src/ and their one way down: play/, editor/ and stage/ include nothing from shell/, and game/
# (the shared state below them all) includes only itself and media/. Scenes are named: no bare number is
# compared with or assigned to SceneId anywhere in the code, the tools or the tests. Each finding names its
# file and line. The checks first run on a small tree that breaks every rule, so that a check that finds
# nothing cannot pass unnoticed.
# Usage: rooms.test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# includes_upward ROOT: lines of play/, editor/ and stage/ that include a shell/ header, and lines of game/
# that include anything above it.
includes_upward() {
  local root=$1
  grep -rnE --include='*.h' --include='*.cpp' '^\s*#\s*include\s*"shell/' \
    "$root/src/play" "$root/src/editor" "$root/src/stage" 2>/dev/null
  grep -rnE --include='*.h' --include='*.cpp' '^\s*#\s*include\s*"(shell|play|editor|stage)/' \
    "$root/src/game" 2>/dev/null
}

# bare_scene_numbers ROOT: lines that compare SceneId with a number or assign one to it, as an operator, a
# choice between two numbers or a gtest comparison.
bare_scene_numbers() {
  local root=$1 dirs=()
  for d in src tools tests; do [ -d "$root/$d" ] && dirs+=("$root/$d"); done
  grep -rnE --include='*.h' --include='*.cpp' \
    -e '\bSceneId\s*(==|!=|<=|>=|<|>|=)\s*-?[0-9]' \
    -e '[0-9]\s*(==|!=|<=|>=|<|>)\s*SceneId\b' \
    -e '\bSceneId\s*=[^=][^;]*\?\s*-?[0-9]' \
    -e '\bSceneId\s*=[^=][^;]*:\s*-?[0-9]' \
    -e '(EXPECT|ASSERT)_[A-Z]+\(\s*SceneId\s*,\s*-?[0-9]' \
    -e '(EXPECT|ASSERT)_[A-Z]+\(\s*-?[0-9]+\s*,\s*SceneId\b' \
    "${dirs[@]}"
}

# --- The checks see a tree that breaks every rule -----------------------------------------------------------
bad=$work/bad
mkdir -p "$bad/src/play" "$bad/src/editor" "$bad/src/stage" "$bad/src/game" "$bad/tests"
echo '#include "shell/assets.h"' > "$bad/src/play/a.cpp"
echo '  #include "shell/game.h"' > "$bad/src/editor/b.h"
echo '#include "shell/savedata.h"' > "$bad/src/stage/c.cpp"
echo '#include "play/playstate.h"' > "$bad/src/game/d.cpp"
echo '#include "game/state.h"' > "$bad/src/play/fine.cpp"
cat > "$bad/src/play/e.cpp" <<'CODE'
  if (SceneId == 100) f();
  SceneId = 102;
  if (201 != SceneId) g();
  SceneId = Play.PlaySource == 0 ? 102 : SceneBackToCustomSelect;
  SceneId = Play.PlaySource == 0 ? SceneBackToBuiltinSelect : 103;
  if (SceneId >= ScenePlay && SceneId<=104) h();
  if (SceneId == ScenePlay && x == 3) k();
CODE
echo '  EXPECT_EQ(SceneId, 40);' > "$bad/tests/f.cpp"
echo '  ASSERT_EQ(10, SceneId);' > "$bad/tests/g.cpp"
includes_upward "$bad" > "$work/includes" || true
bare_scene_numbers "$bad" > "$work/numbers" || true
status=0
for want in src/play/a.cpp:1 src/editor/b.h:1 src/stage/c.cpp:1 src/game/d.cpp:1; do
  grep -q "^$bad/$want:" "$work/includes" || { echo "FAIL: the include check misses $want"; status=1; }
done
grep -q "fine.cpp" "$work/includes" && { echo "FAIL: the include check flags game/ from play/"; status=1; }
for line in 1 2 3 4 5 6; do
  grep -q "^$bad/src/play/e.cpp:$line:" "$work/numbers" || { echo "FAIL: the scene check misses line $line"; status=1; }
done
grep -q "^$bad/src/play/e.cpp:7:" "$work/numbers" && { echo "FAIL: the scene check flags a named scene"; status=1; }
for want in tests/f.cpp:1 tests/g.cpp:1; do
  grep -q "^$bad/$want:" "$work/numbers" || { echo "FAIL: the scene check misses $want"; status=1; }
done
[ "$status" = 0 ] || exit 1

# --- The real tree ---------------------------------------------------------------------------------------------
includes_upward "$source_dir" > "$work/includes"
bare_scene_numbers "$source_dir" > "$work/numbers"
if [ -s "$work/includes" ]; then
  sed "s|^$source_dir/||; s|^|FAIL: includes a header of a room above it: |" "$work/includes"
  status=1
fi
if [ -s "$work/numbers" ]; then
  sed "s|^$source_dir/||; s|^|FAIL: a scene by number instead of its name: |" "$work/numbers"
  status=1
fi
[ "$status" = 0 ] && echo "rooms: every include goes down, every scene by name"
exit "$status"

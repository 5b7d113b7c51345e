#!/usr/bin/env bash
# The .deb that `cpack -G DEB` makes passes lintian without an error or a warning, and carries the licences
# (a DEP-5 copyright file naming both) and a changelog. Informational tags are listed, not failed on.
# Usage: deb_lintian.test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh installs it)"
work=$(mktemp -d "${TMPDIR:-/tmp}/pelvoro-lintian-XXXXXX")
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/pelvoro_*.deb)
lintian --pedantic "$deb" >"$work/lintian.txt" 2>&1 || true
grep -v 'running with root privileges' "$work/lintian.txt" || true
if grep -E '^[EW]: ' "$work/lintian.txt"; then fail "lintian reports errors or warnings"; fi
dpkg-deb -x "$deb" "$work/root"
copyright=$work/root/usr/share/doc/pelvoro/copyright
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" || fail "not DEP-5"
grep -q '^License: GPL-3.0-or-later' "$copyright" || fail "no GPL-3.0-or-later in the copyright file"
grep -q '^License: CC-BY-SA-4.0' "$copyright" || fail "no CC-BY-SA-4.0 in the copyright file"
zcat "$work/root/usr/share/doc/pelvoro/changelog.gz" | head -n 1 | grep -q '^pelvoro (' || fail "changelog"
grep -q '<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>' \
  "$work/root/usr/share/metainfo/io.github.pelvoro.Pelvoro.metainfo.xml" || fail "no project_license"
echo "deb: lintian shows no error or warning"

#!/usr/bin/env bash
# ostrel writing scene files and images where a user may point it: through a link, onto what is
# no regular file, over a file with its own permissions, onto a full disk.
# Usage: file_writes.sh CASE OSTREL FOLDER   (FOLDER is made anew for the case)
# Exits 77 when the case cannot run here.
set -euo pipefail
case_name=$1 ostrel=$2 work=$3

fail() { echo "FAIL: $*" >&2; exit 1; }
# Runs ostrel; its exit code lands in $code, its messages in $messages.
run() { code=0; messages=$("$ostrel" "$@" 2>&1) || code=$?; }
expect_refused() {
  local target=$1; shift
  run "$@" -o "$target"
  [ "$code" = 1 ] || fail "exit $code writing onto $target: $messages"
  [[ $messages == *"$target: cannot be written (it exists and is not a regular file)"* ]] || fail "$messages"
}

if [ "$case_name" != full_disk_inside ]; then
  rm -rf "$work"
  mkdir -p "$work"
fi
cd "$work"

case $case_name in
  scene_through_link)
    mkdir real
    echo old > real/scene.json
    chmod 600 real/scene.json
    ln -s real/scene.json link.json
    run new OstrelNoise -o link.json
    [ "$code" = 0 ] || fail "exit $code: $messages"
    [ -L link.json ] && [ "$(readlink link.json)" = real/scene.json ] || fail "the link was replaced"
    grep -q '"ostrelScene": 1' real/scene.json || fail "the scene did not reach the link's target"
    [ "$(stat -c %a real/scene.json)" = 600 ] || fail "mode $(stat -c %a real/scene.json), not 600"
    ;;
  onto_special_files)
    mkfifo pipe.json pipe.png
    mkdir folder.json
    # A device node of its own, the kind of /dev/full, where one may be made.
    devices=()
    mknod full.json c 1 7 2>/dev/null && mknod full.png c 1 7 && devices=(full.json full.png)
    for target in pipe.json folder.json "${devices[@]:0:1}"; do expect_refused "$target" new OstrelNoise; done
    for target in pipe.png "${devices[@]:1:1}"; do expect_refused "$target" render --size 8; done
    [ -p pipe.json ] && [ -p pipe.png ] && [ -d folder.json ] || fail "a target was replaced"
    for device in "${devices[@]}"; do [ -c "$device" ] || fail "$device was replaced"; done
    [ "$(ls | wc -l)" = $((3 + ${#devices[@]})) ] || fail "left behind: $(ls)"
    ;;
  full_disk)
    # A small file system of its own, in a mount namespace of its own: nothing outside sees it.
    if [ "$(id -u)" != 0 ] || ! unshare --mount true 2>/dev/null; then
      echo "a full disk of its own needs root and mount namespaces" >&2
      exit 77
    fi
    exec unshare --mount "$0" full_disk_inside "$ostrel" "$work"
    ;;
  full_disk_inside)
    mkdir disk
    mount -t tmpfs -o size=1m tmpfs disk
    for ext in png exr; do
      run render --size 16 -o "disk/image.$ext"
      [ "$code" = 0 ] || fail "exit $code: $messages"
      cp "disk/image.$ext" "old.$ext"
    done
    # Full but for a few pages, so that the new images fail partway through.
    dd if=/dev/zero of=disk/filler bs=4k 2>/dev/null || true
    truncate -s -8k disk/filler
    for ext in png exr; do
      run render --size 256 -o "disk/image.$ext"
      [ "$code" = 1 ] || fail "exit $code writing .$ext onto a full disk: $messages"
      [[ $messages == *"disk/image.$ext: cannot be written (No space left on device)"* ]] || fail "$messages"
      cmp -s "old.$ext" "disk/image.$ext" || fail "the old .$ext image was not kept"
    done
    [ "$(ls disk | tr '\n' ' ')" = "filler image.exr image.png " ] || fail "left behind: $(ls disk)"
    ;;
  *) fail "unknown case $case_name" ;;
esac

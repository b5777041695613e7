#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Checks that the release files are reproducible: the same source gives the same bytes,
# whoever builds it, wherever and whenever.
#
#   check-reproducible.sh linux [arm64|armhf]
#       makes the Linux release files here (scripts/release.sh, build/linux/; for an ARM
#       architecture scripts/release.sh --arch, build/linux-ARCH/, against the target root
#       SKYVANE_SYSROOT, which scripts/arm.sh sets), then rebuilds them elsewhere, against
#       the same root at another path, and compares;
#   check-reproducible.sh windows [windows.sh options]
#       rebuilds what scripts/windows.sh made in build/windows/ (run after it; it runs this
#       in its test step) and compares, with the same Qt;
#   check-reproducible.sh qt DIR
#       checks that the static Qt in DIR holds no path of the machine that built it (its
#       build or cache folder, the builder's home) and no time of its build.
#
# The rebuild is the one docs/checking-a-download.md describes: from the source
# archive of the first build, unpacked in a folder with another path, run with another
# umask, another clock (faketime, a year later), another home folder and user name, another
# locale (Turkish: its own order of letters, dotless i, decimal comma), another time zone
# (UTC+13:45) and another number of build jobs (one, where the first build ran several).
# The source archive itself is made again from a fresh clone of the built commit, reached
# through a symlink, likewise. Each release file (the buildinfo among them), and (Windows)
# each file packed into the zip, must be the same bytes; for a file that is not,
# diffoscope says where.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
# shellcheck source=scripts/release-common.sh
. scripts/release-common.sh

say() { printf '=== %s\n' "$*"; }
fail() { echo "check-reproducible: $*" >&2; exit 1; }

# check_qt DIR: the libraries and objects of the Qt in DIR, which end up in skyvane.exe.
check_qt() {
    local prefix cache built
    prefix=$(realpath "$1")
    cache=$(dirname "$prefix")
    # The day the Qt was built (when its folder was completed), as __DATE__ and as ISO.
    built=$(stat -c %Y "$prefix/.complete" 2>/dev/null || stat -c %Y "$prefix")
    local patterns=("$cache/" "work-${prefix##*-}" "$(LC_ALL=C date -u -d "@$built" '+%b %e %Y')"
        "$(date -u -d "@$built" +%Y-%m-%d)")
    [ "${HOME:-/}" = / ] || patterns+=("$HOME/")
    local files
    mapfile -t files < <(find "$prefix" -type f \( -name '*.a' -o -name '*.obj' \) |
        LC_ALL=C sort)
    [ ${#files[@]} -gt 0 ] || fail "$prefix: no libraries found"
    local found=0 p
    for p in "${patterns[@]}"; do
        if grep -l -a -F -e "$p" "${files[@]}" >&2; then
            echo "  ^ these hold \"$p\"" >&2
            found=1
        fi
    done
    [ "$found" = 0 ] || fail "the Qt in $prefix holds paths or times of its build"
    say "The Qt in $prefix: ${#files[@]} libraries and objects, no path or time of its build"
}

# compare A B NAME...: each NAME (a path under both folders) must be the same bytes.
compare() {
    local a=$1 b=$2 differ=0 name
    shift 2
    for name in "$@"; do
        if cmp -s "$a/$name" "$b/$name"; then
            printf '    same  %s  %s\n' "$(sha256sum <"$a/$name" | cut -c1-64)" "$name"
        else
            printf '    DIFFERENT  %s\n' "$name"
            differ=1
            if command -v diffoscope >/dev/null; then
                # The first differences, with where they are (diffoscope explains archives,
                # executables and text alike).
                diffoscope --no-progress --text - "$a/$name" "$b/$name" 2>&1 | head -n 60 |
                    sed 's/^/        /' || true
            else
                echo "        (install diffoscope to see where)"
            fi
        fi
    done
    return "$differ"
}

# rebuild OUT SCRIPT [ARGS]: unpacks OUT's source archive elsewhere and runs SCRIPT there
# with --source-archive and ARGS, in another environment; echoes the rebuilt folder.
rebuild() {
    local out=$1 script=$2
    shift 2
    local archive name umask_b=0077
    archive=$(find "$out" -maxdepth 1 -name 'skyvane-*-source.tar.gz' | head -n1)
    [ -n "$archive" ] || fail "$out: no source archive"
    name=$(basename "$archive" -source.tar.gz)
    [ "$(umask)" != 0077 ] || umask_b=0022
    local there=$tmp/a/much/longer/path/to/another/folder
    mkdir -p "$there" "$tmp/home"
    LC_ALL=C tar -xzf "$archive" -C "$there"
    # The jobs: one where the first build ran several.
    local jobs_a jobs_b=1
    jobs_a=${SKYVANE_JOBS:-$(nproc)}
    [ "$jobs_a" != 1 ] || jobs_b=2
    say "Rebuilding from $(basename "$archive") in $there (umask $umask_b, clock +400 days," \
        "HOME=$tmp/home, USER=someone-else, LC_ALL=$other_locale, TZ=$other_tz, $jobs_b" \
        "build jobs against $jobs_a)" >&2
    (cd "$there/$name" && umask "$umask_b" &&
        HOME=$tmp/home USER=someone-else LOGNAME=someone-else SKYVANE_JOBS=$jobs_b \
        in_other_locale faketime -f +400d "$script" --source-archive "$archive" "$@") \
        >"$tmp/rebuild.log" 2>&1 ||
        { tail -n 40 "$tmp/rebuild.log" >&2; fail "the rebuild failed ($tmp/rebuild.log)"; }
    # What it says of the package versions, against the buildinfo beside the archive.
    awk '/^=== .*(Debian packages|package versions)/ { p = 1; print; next }
        p && /^    / { print; next } { p = 0 }' "$tmp/rebuild.log" >&2
    echo "$there/$name"
}

# other_environment: makes the locale and chooses the time zone that the rebuilds run in
# (other_locale, other_tz): Turkish, with its own order of letters, a dotless i and a
# decimal comma (German where the caller's is Turkish), made from the locales package's
# sources into the temporary folder, the system's locales left alone; and UTC+13:45 (UTC-11
# where the caller's is that), a POSIX time zone, which needs no time zone data.
other_environment() {
    other_locale=tr_TR.UTF-8 other_tz='XST-13:45'
    case ${LC_ALL:-${LC_CTYPE:-${LANG:-}}} in tr_TR*) other_locale=de_DE.UTF-8 ;; esac
    [ "$(date +%z)" != +1345 ] || other_tz='XST+11'
    mkdir -p "$tmp/locale"
    if ! command -v localedef >/dev/null || [ ! -d /usr/share/i18n/locales ]; then
        fail "the locales' sources are missing (apt-get install locales)"
    fi
    # localedef -c: warnings (on Debian's sources, about ISO C) do not stop it.
    localedef -c -i "${other_locale%.UTF-8}" -f UTF-8 "$tmp/locale/$other_locale" \
        >/dev/null 2>&1 || true
    [ -f "$tmp/locale/$other_locale/LC_CTYPE" ] ||
        fail "localedef could not make the locale $other_locale"
}

# in_other_locale COMMAND...: runs COMMAND in that locale and time zone.
in_other_locale() {
    LOCPATH=$tmp/locale LC_ALL=$other_locale LANG=$other_locale LANGUAGE=${other_locale%%_*} \
        TZ=$other_tz "$@"
}

# The source archive again, from a fresh clone of its commit, in another environment.
check_archive() {
    local out=$1 archive commit name
    archive=$(find "$out" -maxdepth 1 -name 'skyvane-*-source.tar.gz' | head -n1)
    name=$(basename "$archive" -source.tar.gz)
    commit=$(gzip -dc "$archive" | git get-tar-commit-id || true)
    if [ -z "$commit" ] || ! release_is_checkout "$repo"; then
        # As release_source_archive: a .git that is not this folder's checkout is refused.
        [ ! -e "$repo/.git" ] || release_is_checkout "$repo" ||
            fail "$repo holds .git, but is not the top of a git checkout"
        say "Not a git checkout: the source archive is the one given, not made again"
        return 0
    fi
    git clone -q --shared --no-checkout "$repo" "$tmp/clone"
    git -C "$tmp/clone" checkout -q --detach "$commit"
    # Reached through a symlink, as a checkout may be: it is one all the same, and gives the
    # same archive (of what git tracks, without .git).
    ln -s clone "$tmp/linked-clone"
    mkdir -p "$tmp/archive"
    # shellcheck disable=SC2016 # expanded by the inner shell
    (umask 0077 && cd / && unset SOURCE_DATE_EPOCH &&
        in_other_locale faketime -f +400d bash -c '. "$0/scripts/release-common.sh" &&
            release_source_archive "$1" "$2" "$3"' \
            "$repo" "$tmp/linked-clone" "$name" "$tmp/archive/$(basename "$archive")" >/dev/null)
    say "The source archive made again from a clone of $commit, reached through a symlink:"
    compare "$out" "$tmp/archive" "$(basename "$archive")"
}

[ $# -ge 1 ] || { echo "usage: $0 linux [ARCH] | windows [windows.sh options] | qt DIR" >&2; exit 2; }
what=$1
shift
if [ "$what" = qt ]; then
    [ $# = 1 ] || { echo "usage: $0 qt DIR" >&2; exit 2; }
    check_qt "$1"
    exit 0
fi
command -v faketime >/dev/null || fail "faketime is missing (apt-get install faketime)"

start=$SECONDS
tmp=$(mktemp -d "${TMPDIR:-/tmp}/skyvane-repro.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
other_environment
case $what in
    linux)
        if [ $# = 0 ]; then
            out=$repo/build/linux
            scripts/release.sh
            there=$(rebuild "$out" scripts/release.sh)
        else
            [ $# = 1 ] || { echo "usage: $0 linux [arm64|armhf]" >&2; exit 2; }
            out=$repo/build/linux-$1
            scripts/release.sh --arch "$1"
            # Against the same root at another path, so that a path of the root that found
            # its way into a file would show: hard-linked beside it (on its file system), named
            # as the root's own, which scripts/arm.sh removes with it where this is not.
            [ -n "${SKYVANE_SYSROOT:-}" ] || fail "SKYVANE_SYSROOT is not set"
            elsewhere=$(mktemp -d "${SKYVANE_SYSROOT%/}.elsewhere.XXXXXX")
            trap 'rm -rf "$tmp" "$elsewhere"' EXIT
            cp -al "$SKYVANE_SYSROOT/." "$elsewhere/root" 2>/dev/null ||
                cp -a "$SKYVANE_SYSROOT/." "$elsewhere/root"
            there=$(SKYVANE_SYSROOT=$elsewhere/root rebuild "$out" scripts/release.sh --arch "$1")
        fi
        ;;
    windows)
        out=$repo/build/windows
        [ -f "$out/SHA256SUMS" ] || fail "run scripts/windows.sh first"
        # The same Qt, through another cache folder: the built Qt linked, Debian's source
        # package of it hard-linked (or copied) file by file.
        cache=${SKYVANE_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/skyvane-windows}
        mkdir -p "$tmp/cache"
        for entry in "$cache"/qt-*-mingw-x64-*; do
            if [ -d "$entry" ]; then ln -s "$entry" "$tmp/cache/"; fi
        done
        for entry in "$cache"/qt6-base-source-*; do
            if [ -d "$entry" ]; then
                cp -al "$entry" "$tmp/cache/" 2>/dev/null || cp -a "$entry" "$tmp/cache/"
            fi
        done
        export SKYVANE_WIN_CACHE=$tmp/cache
        there=$(rebuild "$out" scripts/windows.sh --no-test "$@")
        ;;
    *) echo "usage: $0 linux [ARCH] | windows [windows.sh options] | qt DIR" >&2; exit 2 ;;
esac
# The files handed out, SHA256SUMS, and (Windows) each file packed into the zip.
mapfile -t names < <(cut -d' ' -f3 "$out/SHA256SUMS")
names+=(SHA256SUMS)
if [ "$what" = windows ]; then
    package=$(cat "$out/package-name.txt")
    while IFS= read -r -d '' f; do
        names+=("${f#"$out/"}")
    done < <(find "$out/package/$package" -type f -print0 | LC_ALL=C sort -z)
fi

status=0
say "The release files of both builds ($out, $there/build/${out##*/build/}):"
compare "$out" "$there/build/${out##*/build/}" "${names[@]}" || status=1
check_archive "$out" || status=1
say "Reproducibility checked in $((SECONDS - start)) s"
[ "$status" = 0 ] || fail "the release files differ between two builds of the same source"
say "Every release file is the same bytes in both builds"

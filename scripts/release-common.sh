# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT
# shellcheck shell=bash

# What the release steps (scripts/release.sh, scripts/windows.sh) share, sourced by them: the
# time every file of a release is dated with, the program's source archive, SHA256SUMS.
# A release file must be the same bytes whoever builds the same source, wherever and
# whenever; scripts/check-reproducible.sh checks it.

# Whether $1 is the top of a git checkout (not a folder somewhere inside another one, such
# as a source archive unpacked in a home folder kept in git).
release_is_checkout() {
    [ "$(git -C "$1" rev-parse --show-toplevel 2>/dev/null)" = "$1" ]
}

# The release's date, in seconds since 1970, exported as SOURCE_DATE_EPOCH for the tools
# that honour it: the caller's SOURCE_DATE_EPOCH if set; else, given a source archive ($3),
# the newest time of its files (git archive dates them all with the commit's time); else,
# in a git checkout, the time of the commit $2; else (the folder unpacked from such an
# archive), the newest time of its files, which tar gave them from the archive.
release_source_date() {
    local repo=$1 commit=$2 given=${3:-}
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        if [ -n "$given" ]; then
            SOURCE_DATE_EPOCH=$(python3 -c 'import sys, tarfile
print(max(m.mtime for m in tarfile.open(sys.argv[1])))' "$given")
        elif [ -n "$commit" ]; then
            SOURCE_DATE_EPOCH=$(git -C "$repo" log -1 --format=%ct "$commit")
        else
            SOURCE_DATE_EPOCH=$(find "$repo" -path "$repo/build" -prune -o -type f \
                -printf '%T@\n' | sort -n | tail -n1 | cut -d. -f1)
        fi
    fi
    export SOURCE_DATE_EPOCH
}

# shellcheck disable=SC2034 # release_from is for the caller
# Writes the program's source archive $3 (skyvane-<version>-source.tar.gz) of the folder
# $1, its files under the folder $2 (skyvane-<version>/), and sets release_built (the
# commit, if any) and release_from (where the source came from, for SOURCES.txt). With a
# fourth argument, an archive published earlier, that archive is used as it is: a rebuild
# from it hands out the same archive, and so the same SOURCES.txt. Sets SOURCE_DATE_EPOCH
# too (release_source_date), before the archive that needs it.
# - In a git checkout: git archive of HEAD; changes not yet committed are archived too
#   (git stash create makes a commit of them and touches nothing else), so that the
#   archive is what was built (such a build is not one to hand out). git dates every file
#   with the commit's time and gives modes from git alone (tar.umask pinned here).
# - Elsewhere (a folder without git): the folder as it is, build/ left out, dated
#   SOURCE_DATE_EPOCH, in name order, owned by root, with modes free of the umask.
release_source_archive() {
    local repo=$1 name=$2 out=$3 given=${4:-} commit
    release_built='' release_from=''
    if [ -n "$given" ]; then
        [ "$given" -ef "$out" ] || cp "$given" "$out"
        # git archive records its commit in the archive's header.
        release_built=$(gzip -dc "$given" | git get-tar-commit-id 2>/dev/null || true)
        release_source_date "$repo" "" "$given"
    elif release_is_checkout "$repo"; then
        commit=$(git -C "$repo" rev-parse --verify HEAD)
        release_built=$commit
        if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
            release_built=$(git -C "$repo" stash create)
            echo "=== WARNING: uncommitted changes: the source archive holds them" \
                "($release_built, on top of $commit); commit before building a release"
        fi
        release_source_date "$repo" "$release_built"
        git -C "$repo" -c tar.umask=0022 archive --format=tar --prefix="$name/" \
            "$release_built" | gzip -9n >"$out"
    else
        release_source_date "$repo" ""
        tar --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 \
            --numeric-owner --mode=u+rwX,go=rX --exclude=./build \
            --transform="s,^\\.,$name," -C "$repo" -cf - . | gzip -9n >"$out"
    fi
    if [ -n "$release_built" ]; then
        release_from="git commit $release_built"
    else
        release_from="a source folder, not a git checkout"
    fi
}

# Writes $1/SHA256SUMS for the files $2... (in that folder), as sha256sum -c reads it, and
# shows it: the values to publish beside the files.
release_sums() {
    local dir=$1
    shift
    (cd "$dir" && sha256sum -- "$@") >"$dir/SHA256SUMS"
    echo "=== SHA-256 of the release files ($dir/SHA256SUMS):"
    sed 's/^/    /' "$dir/SHA256SUMS"
}

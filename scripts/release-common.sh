# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT
# shellcheck shell=bash

# What the release steps (scripts/release.sh, scripts/windows.sh) share, sourced by them: the
# time every file of a release is dated with, the program's source archive, SHA256SUMS.
# A release file must be the same bytes whoever builds the same source, wherever and
# whenever; scripts/check-reproducible.sh checks it.

# Whether $1 is the top of a git checkout (not a folder somewhere inside another one, such
# as a source archive unpacked in a home folder kept in git). The two are compared as
# folders, not as names: a checkout reached through a symlink is one all the same.
release_is_checkout() {
    local top
    top=$(git -C "$1" rev-parse --show-toplevel 2>/dev/null) &&
        [ -n "$top" ] && [ "$top" -ef "$1" ]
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
            # The files that release_source_archive archives (-H: $repo may be a symlink).
            SOURCE_DATE_EPOCH=$(LC_ALL=C find -H "$repo" \
                \( -path "$repo/build" -o -name .git \) -prune -o -type f -printf '%T@\n' |
                LC_ALL=C sort -n | tail -n1 | cut -d. -f1)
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
# - Elsewhere (a folder without git, such as one unpacked from this archive): the folder as
#   it is, build/ and any .git left out, dated SOURCE_DATE_EPOCH, in name order, owned by
#   root, with modes free of the umask.
# A folder that holds .git but that git does not take for the top of its checkout (git
# refuses it, or takes it for part of another one) is refused: archived as it is, it would
# hand out the repository's history and addresses and every untracked file.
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
    elif [ -e "$repo/.git" ]; then
        local top why
        if top=$(git -C "$repo" rev-parse --show-toplevel 2>&1); then
            why="git takes it for part of the checkout $top"
        else
            why="git: ${top%%$'\n'*}"
        fi
        echo "$repo: holds .git, but is not the top of a git checkout ($why): not archived" \
            "as a plain folder, which would hand out .git and every untracked file; build" \
            "from a working checkout, or from an unpacked source archive" >&2
        return 1
    else
        release_source_date "$repo" ""
        LC_ALL=C tar --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" --owner=0 \
            --group=0 --numeric-owner --mode=u+rwX,go=rX --exclude=./build --exclude=.git \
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

# release_buildinfo FILE HEADER ITEM...: writes FILE, the Debian packages that the release's
# bytes depend on, each with its installed version, after the lines HEADER. An ITEM is a
# program (by name or path: the package of the file it runs, symlinks followed, so g++-12
# for g++), a file, or package:NAME (NAME if it is installed). In the C locale and sorted,
# without a date, path or name of the machine: the same packages give the same file, which
# scripts/check-reproducible.sh compares as it does the other release files.
release_buildinfo() {
    local -x LC_ALL=C
    local file=$1 header=$2 item path line packages=() paths=()
    shift 2
    for item in "$@"; do
        case $item in
            package:*)
                if dpkg-query -W -f='${Status}\n' "${item#package:}" 2>/dev/null |
                    grep -q 'install ok installed'; then
                    packages+=("${item#package:}")
                fi
                continue
                ;;
            /*) path=$item ;;
            *) path=$(command -v "$item") ||
                { echo "release_buildinfo: no program $item" >&2; return 1; } ;;
        esac
        path=$(realpath -e "$path") || { echo "release_buildinfo: no file $item" >&2; return 1; }
        paths+=("$path")
    done
    # One question to dpkg for all the files. It knows the files of a merged /usr by the
    # names the packages give them (/bin/tar, /lib/x86_64-linux-gnu/...).
    local -A owner=()
    while IFS= read -r line; do
        case $line in "diversion by"*) continue ;; esac
        owner[${line#*: }]=${line%%: *}
    done < <(LC_ALL=C dpkg-query -S "${paths[@]}" "${paths[@]#/usr}" 2>/dev/null || true)
    for path in "${paths[@]}"; do
        line=${owner[$path]:-${owner[${path#/usr}]:-}}
        [ -n "$line" ] ||
            { echo "release_buildinfo: $path belongs to no Debian package" >&2; return 1; }
        mapfile -t -O ${#packages[@]} packages < <(tr -d ' ' <<<"$line" | tr , '\n')
    done
    {
        printf '%s\n' "$header"
        echo "Installed-Build-Depends:"
        LC_ALL=C dpkg-query -W -f='${binary:Package} (= ${Version})\n' "${packages[@]}" |
            LC_ALL=C sort -u | sed -e 's/^/ /' -e '$!s/$/,/'
    } >"$file"
}

# The programs and files that the build whose CMakeCache.txt is $1 made its bytes with, one
# a line, for release_buildinfo: CMake and the make program; the compiler with its own
# programs, start-up files and C++ library; the binary tools; Qt's tools for the build
# machine; Python, gzip, lconvert and makensis where the build uses them; and the tools of
# the source archive.
release_build_items() {
    local -x LC_ALL=C # [A-Z] is not every capital letter in every locale (Turkish)
    local cache=$1 var value cxx file cmake version
    for var in CMAKE_COMMAND CMAKE_CPACK_COMMAND CMAKE_MAKE_PROGRAM CMAKE_AR \
        CMAKE_RANLIB CMAKE_STRIP CMAKE_RC_COMPILER SKYVANE_PYTHON SKYVANE_GZIP SKYVANE_LCONVERT \
        SKYVANE_WINDOWS_STRIP SKYVANE_MAKENSIS; do
        value=$(sed -n "s/^$var:[A-Z]*=//p" "$cache")
        case $value in /*) [ ! -e "$value" ] || echo "$value" ;; esac
    done
    # The compiler as CMake found it: a cross build's toolchain file sets it without caching
    # it. CMakeFiles/ has a folder for each CMake version that configured the build; an older
    # one, left from before an upgrade, names the compiler that version found. The folder is
    # the one of the CMake that configured the build last (CMAKE_COMMAND).
    cmake=$(sed -n 's/^CMAKE_COMMAND:[A-Z]*=//p' "$cache")
    version=$("${cmake:-cmake}" --version | sed -n '1s/^cmake version //p') || return 1
    file=$(dirname "$cache")/CMakeFiles/$version/CMakeCXXCompiler.cmake
    if [ -z "$version" ] || [ ! -f "$file" ]; then
        echo "release_build_items: no $file: the build of $cache names ${cmake:-cmake}," \
            "CMake ${version:-of no known version}, which has not found its compiler" >&2
        return 1
    fi
    cxx=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$file")
    [ -x "$cxx" ] || { echo "release_build_items: $file names no C++ compiler" >&2; return 1; }
    echo "$cxx"
    for file in cc1plus as ld; do
        "$cxx" -print-prog-name="$file" || return 1
    done
    # What the compiler finds of these (where it has none, it gives the name alone).
    for file in crt1.o crt2.o libstdc++.a libgcc.a; do
        value=$("$cxx" -print-file-name="$file") || return 1
        case $value in /*) echo "$value" ;; esac
    done
    value=$(qtpaths6 --query QT_HOST_LIBEXECS 2>/dev/null || echo /usr/lib/qt6/libexec)
    printf '%s\n' "$value/moc" "$value/rcc" "$value/uic"
    printf '%s\n' package:git tar gzip
}

# The buildinfo published beside the source archive $1 for the release named by the suffix
# $2 (debian13-amd64, windows-x64): skyvane-<version>-<suffix>.buildinfo.
release_recorded_buildinfo() {
    printf '%s/%s-%s.buildinfo\n' "$(dirname "$1")" "$(basename "$1" -source.tar.gz)" "$2"
}

# release_compare_buildinfo RECORDED TEXT NEW: says whether this build's buildinfo NEW names
# the packages and versions of the one published with the release (TEXT, read from the file
# RECORDED), and where not, what differs: a release file that differs may owe it to them.
release_compare_buildinfo() {
    local -x LC_ALL=C
    local recorded=$1 text=$2 new=$3 packages fields
    if [ -z "$text" ]; then
        echo "=== No $(basename "$recorded") beside the source archive: the package versions" \
            "of the release are not known here, and not compared"
        return 0
    fi
    # The packages as "name version then now", where they differ; the other fields (not the
    # comments) as diff shows them.
    packages=$(LC_ALL=C join -a1 -a2 -e '(none)' -o 0,1.2,2.2 \
        <(release_buildinfo_packages <<<"$text") <(release_buildinfo_packages <"$new") |
        LC_ALL=C awk '$2 != $3 { printf "    %-40s %-28s %s\n", $1, $2, $3 }')
    fields=$(diff <(release_buildinfo_fields <<<"$text") <(release_buildinfo_fields <"$new") |
        sed -n -e 's/^< /    the release: /p' -e 's/^> /    this build:  /p' || true)
    if [ -z "$packages$fields" ]; then
        echo "=== Built with the Debian packages of the release, in the same versions" \
            "($(basename "$recorded"))"
        return 0
    fi
    echo "=== WARNING: not built with the Debian packages of the release" \
        "($(basename "$recorded")); a release file that differs may owe it to them:"
    if [ -n "$fields" ]; then printf '%s\n' "$fields"; fi
    if [ -n "$packages" ]; then
        printf '    %-40s %-28s %s\n' package "the release" "this build"
        printf '%s\n' "$packages"
    fi
}

# A buildinfo's packages, "name version" sorted, and its fields other than those.
release_buildinfo_packages() {
    LC_ALL=C sed -n 's/^ \([^ ]*\) (= \([^)]*\)),\{0,1\}$/\1 \2/p' | LC_ALL=C sort -u
}
release_buildinfo_fields() {
    LC_ALL=C grep -v -e '^#' -e '^ ' || true
}

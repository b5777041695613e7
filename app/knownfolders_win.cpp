// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// No configuration of Qt's is read from C:\ProgramData.
//
// Qt on Windows counts C:\ProgramData among the folders of QStandardPaths'
// configuration and data locations, and QSettings' system scope, and reads from there at
// start-up: the logging rules QtProject\qtlogging.ini. Any user of the computer may create
// folders in C:\ProgramData, so any user could set the rules of everyone's program there.
// Qt asks Windows for that folder through SHGetKnownFolderPath, and the program is linked
// with Qt statically and with --wrap=SHGetKnownFolderPath (app/CMakeLists.txt): Qt's calls
// come here, and for C:\ProgramData get Windows' answer for a folder that cannot be
// reached. Qt then leaves it out; every other known folder is Windows' own answer.

#include <windows.h>

#include <shlobj.h>

extern "C" {

HRESULT WINAPI __real_SHGetKnownFolderPath(
    REFKNOWNFOLDERID id, DWORD flags, HANDLE token, PWSTR *path);

HRESULT WINAPI __wrap_SHGetKnownFolderPath(
    REFKNOWNFOLDERID id, DWORD flags, HANDLE token, PWSTR *path)
{
    if (IsEqualGUID(id, FOLDERID_ProgramData)) {
        *path = nullptr;
        return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    }
    return __real_SHGetKnownFolderPath(id, flags, token, path);
}

} // extern "C"

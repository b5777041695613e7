// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// How the console of systems with standard streams (console_unix.cpp) writes to them, apart
// so that a test can hand it a stream of its own.

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace Skyvane {

// Writes `bytes` to `file` and flushes them; where `last`, closes the stream after, in any
// case, since a file system may report a failed write only when the file is closed (NFS, a
// quota). False where any of it failed, with the system's reason for the first failure.
bool writeStream(std::FILE *file, const QByteArray &bytes, bool last, QString &reason);

} // namespace Skyvane

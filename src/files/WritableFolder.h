#pragma once

#include <QString>

// Makes the folder `path` if needed and proves a file can be made in it; false with the reason in
// `error` (when given) otherwise. Writable only shows once a file is made there (permissions, a full
// or read-only disk).
bool PrepareWritableFolder(const QString& path, QString* error);

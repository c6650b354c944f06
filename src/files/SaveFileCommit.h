#pragma once

#include <QSaveFile>
#include <QString>

// Commits a QSaveFile only when every byte reached the disk. Small writes wait in the device's
// buffer until commit, and an error while flushing them there (a full disk) would otherwise let a
// short file replace the old one. On failure the target stays as it was and `error` says why.
inline bool CommitWhole(QSaveFile& file, QString* error) {
    if (!file.flush()) {
        if (error) *error = file.errorString();
        file.cancelWriting();
        file.commit();  // only discards the temporary file
        return false;
    }
    if (file.commit()) return true;
    if (error) *error = file.errorString();
    return false;
}

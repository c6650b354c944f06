#pragma once

#include <QList>
#include <QString>

#include "params/Dialogs.h"

// A slot asks nobody: the profile answers. The write goes ahead with the unit's own identity;
// adjusted calibration values are overwritten only when the profile allows it; a write of values
// the unit already holds goes ahead too (so it is journaled and recorded like any other); every
// other question gets its safe answer. The messages are kept, for the verdict's reason.
class StationDialogs : public Dialogs {
  public:
    struct Shown {
        QString text;
        QString title;
    };

    StationDialogs(int language, bool calibration) : language_(language), calibration_(calibration) {}

    MsgAnswer MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override;
    WriteConfirmation ConfirmWrite(const WritePreview& preview, int ActLanguage) override;

    // Messages since the last Clear(), oldest first.
    const QList<Shown>& shown() const { return shown_; }
    bool ShownTitle(const char* captionKey) const;
    void Clear() { shown_.clear(); }

  private:
    int language_;
    bool calibration_;
    QList<Shown> shown_;
};

#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "params/Dialogs.h"

// Answers questions from a script (then a default) and records every message shown.
class ScriptedDialogs : public Dialogs {
  public:
    struct Shown {
        QString text;
        MsgButtons buttons;
        MsgIcon icon;
        QString title;
    };

    MsgAnswer MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override {
        shown.append({text, buttons, icon, title});
        if (onShow) onShow(shown.last());
        if (!answers.isEmpty()) return answers.takeFirst();
        if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
        return defaultAnswer;
    }

    // The write preview: recorded, and answered Write unless a test says otherwise; the identity is
    // cloned only when a test ticks it and the preview offers it.
    WriteConfirmation ConfirmWrite(const WritePreview& preview, int) override {
        previews.append(preview.rows);
        identityOffered.append(preview.identityOffered);
        if (onPreview) onPreview();
        return {confirmWrite, cloneIdentity && preview.identityOffered};
    }
    // File dialogs take the next scripted path (empty: cancelled) and record the filter and name offered.
    QString OpenFileName(const QString& filter) override {
        filters.append(filter);
        return openPaths.isEmpty() ? QString() : openPaths.takeFirst();
    }
    QString SaveFileName(const QString& filter, const QString& proposedName) override {
        filters.append(filter);
        proposedNames.append(proposedName);
        return savePaths.isEmpty() ? QString() : savePaths.takeFirst();
    }

    // "Compare with file...": recorded.
    void ShowComparison(const QList<ComparisonRow>& rows, const QString& fileName, int) override {
        comparisons.append(rows);
        comparedFiles.append(fileName);
    }

    QStringList Texts() const {
        QStringList texts;
        for (const Shown& s : shown) texts.append(s.text);
        return texts;
    }

    QList<MsgAnswer> answers;
    MsgAnswer defaultAnswer = MsgAnswer::No;
    QList<Shown> shown;
    QList<QList<WritePreviewRow>> previews;
    bool confirmWrite = true;
    bool cloneIdentity = false;
    QList<bool> identityOffered;  // one per preview
    QStringList openPaths;
    QStringList savePaths;
    QStringList filters;
    QStringList proposedNames;
    QList<QList<ComparisonRow>> comparisons;
    QStringList comparedFiles;
    std::function<void(const Shown&)> onShow;
    std::function<void()> onPreview;  // while the preview is open
};

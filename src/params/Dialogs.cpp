/*
 * Builds the default write-preview text and question from the rows that a write is about to send.
 * PreviewText gives one line per written row, marks uninitialised rows and cloned identity rows,
 * and then appends the kept identity rows through IdentityLines. WrittenCount counts the rows that
 * the write sends. ConfirmWrite joins the count and the preview into one Yes/No box and never
 * offers the identity clone.
 */
#include "params/Dialogs.h"

#include <algorithm>

#include "lang/CaptionTable.h"

namespace {

// A row whose device value is unknown shows the captioned placeholder instead of an empty text,
// both in the preview lines and in the kept-identity lines.
QString ShownDevice(const WritePreviewRow& row, int ActLanguage) {
    return row.deviceValue.isEmpty() ? Caption(QStringLiteral("overview.noDeviceValue"), ActLanguage)
                                     : row.deviceValue;
}

}  // namespace

// Example: with three rows, one of them an identity row, the count is 2 when cloneIdentity is
// false and 3 when it is true.
qsizetype Dialogs::WrittenCount(const QList<WritePreviewRow>& rows, bool cloneIdentity) {
    return std::count_if(rows.begin(), rows.end(),
                         [&](const WritePreviewRow& row) { return cloneIdentity || !row.identity; });
}

QStringList Dialogs::IdentityLines(const QList<WritePreviewRow>& rows, int ActLanguage) {
    QStringList lines;
    for (const WritePreviewRow& row : rows)
        if (row.identity)
            lines.append(Caption(QStringLiteral("identity.keptRow"), ActLanguage)
                             .arg(row.name, ShownDevice(row, ActLanguage), row.newValue));
    return lines;
}

QString Dialogs::PreviewText(const QList<WritePreviewRow>& rows, int ActLanguage, bool cloneIdentity) {
    const QString uninit = Caption(QStringLiteral("preview.uninitialised"), ActLanguage);
    const QString cloned = Caption(QStringLiteral("identity.clonedMark"), ActLanguage);
    QStringList lines;
    for (const WritePreviewRow& row : rows) {
        // A skipped identity row is not lost: it reappears among the kept lines appended below.
        if (row.identity && !cloneIdentity) continue;
        QString line =
            QStringLiteral("%1: %2 -> %3").arg(row.name, ShownDevice(row, ActLanguage), row.newValue);
        if (row.uninitialised) line += QStringLiteral("  ") + uninit;
        if (row.identity) line += QStringLiteral("  ") + cloned;
        lines.append(line);
    }
    // What the unit keeps is listed apart, after what is written.
    if (!cloneIdentity) lines.append(IdentityLines(rows, ActLanguage));
    return lines.join(QStringLiteral("\r\n"));
}

WriteConfirmation Dialogs::ConfirmWrite(const WritePreview& preview, int ActLanguage) {
    const QString text =
        Caption(QStringLiteral("msg.preview.text"), ActLanguage).arg(WrittenCount(preview.rows, false)) +
        QStringLiteral("\r\n") + PreviewText(preview.rows, ActLanguage);
    const bool write = MsgBox(text, MsgButtons::YesNo, MsgIcon::Question,
                              Caption(QStringLiteral("msg.preview.title"), ActLanguage)) == MsgAnswer::Yes;
    // cloneIdentity stays false whatever preview.identityOffered says, because this plain box has
    // no answer that asks for it.
    return {write, false};
}

#include "params/Dialogs.h"

#include "lang/CaptionTable.h"

QString Dialogs::PreviewText(const QList<WritePreviewRow>& rows, int ActLanguage) {
    const QString unknown = Caption(QStringLiteral("overview.noDeviceValue"), ActLanguage);
    const QString uninit = Caption(QStringLiteral("preview.uninitialised"), ActLanguage);
    QStringList lines;
    for (const WritePreviewRow& row : rows) {
        QString line =
            QStringLiteral("%1: %2 -> %3")
                .arg(row.name, row.deviceValue.isEmpty() ? unknown : row.deviceValue, row.newValue);
        if (row.uninitialised) line += QStringLiteral("  ") + uninit;
        lines.append(line);
    }
    return lines.join(QStringLiteral("\r\n"));
}

bool Dialogs::ConfirmWrite(const QList<WritePreviewRow>& rows, int ActLanguage) {
    const QString text = Caption(QStringLiteral("msg.preview.text"), ActLanguage).arg(rows.size()) +
                         QStringLiteral("\r\n") + PreviewText(rows, ActLanguage);
    return MsgBox(text, MsgButtons::YesNo, MsgIcon::Question,
                  Caption(QStringLiteral("msg.preview.title"), ActLanguage)) == MsgAnswer::Yes;
}

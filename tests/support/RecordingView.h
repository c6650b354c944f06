#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "core/ControlNames.h"
#include "core/MainView.h"

// A main view that remembers what the core asked it to show.
class RecordingView : public MainView {
  public:
    void ShadowToTable() override {
        ++tableRefreshes;
        if (onTableRefresh) onTableRefresh();
    }
    void UpdateStatusBar() override { ++statusRefreshes; }
    void SetDebugText(const QString& text) override { debugLines.append(text); }
    void AddToTerminal(const QByteArray& text) override { terminal.append(text); }
    void ClearTerminal() override { terminal.clear(); }
    void AddContactDump(const QByteArray& packet, const QString& direction) override {
        contactDumps.append({packet, direction});
    }
    void ClearContactLog() override { contactDumps.clear(); }
    void ProgressChanged() override { ++progressChanges; }
    void StatusMessage(const QString& text) override { statusMessages.append(text); }
    // A name outside the core's list would escape the start-up check against the window: fatal, so
    // any test or benchmark that reaches one stops with it named.
    static void ExpectListed(const QString& name) {
        if (!CoreControlNames().contains(name))
            qFatal("control not in CoreControlNames: %s", qPrintable(name));
    }
    void SetControlText(const QString& name, const QString& text) override {
        ExpectListed(name);
        texts.insert(name, text);
    }
    void SetControlVisible(const QString& name, bool visible) override {
        ExpectListed(name);
        visible_.insert(name, visible);
    }
    void SetControlEnabled(const QString& name, bool enabled) override {
        ExpectListed(name);
        enabled_.insert(name, enabled);
        enabledLog.append({name, enabled});
    }
    void ShowDiagnosticWindows(bool terminalShown, bool consoleShown) override {
        terminalVisible = terminalShown;
        consoleVisible = consoleShown;
    }

    bool Visible(const QString& name) const { return visible_.value(name, true); }
    bool Enabled(const QString& name) const { return enabled_.value(name, true); }

    std::function<void()> onTableRefresh;  // e.g. to time answers: the table follows every stored one
    int tableRefreshes = 0;
    int statusRefreshes = 0;
    int progressChanges = 0;
    QStringList debugLines;
    QStringList statusMessages;
    QByteArray terminal;
    QList<QPair<QByteArray, QString>> contactDumps;
    QHash<QString, QString> texts;
    QList<QPair<QString, bool>> enabledLog;
    bool terminalVisible = false;
    bool consoleVisible = false;

  private:
    QHash<QString, bool> visible_;
    QHash<QString, bool> enabled_;
};

#pragma once

#include <QHash>
#include <QString>

#include "core/MainView.h"

// Captions and visibility of the main window's labels, kept by the core so every face (window,
// command-line tool, tests) reads the same values; each change is passed on to the view.
class ControlTexts {
  public:
    explicit ControlTexts(MainView& view) : view_(view) {}

    void SetText(const QString& name, const QString& text) {
        texts_.insert(name, text);
        view_.SetControlText(name, text);
    }
    void SetVisible(const QString& name, bool visible) {
        visible_.insert(name, visible);
        view_.SetControlVisible(name, visible);
    }
    QString Text(const QString& name) const { return texts_.value(name); }
    bool Visible(const QString& name, bool fallback = true) const { return visible_.value(name, fallback); }

  private:
    MainView& view_;
    QHash<QString, QString> texts_;
    QHash<QString, bool> visible_;
};

#include "consoles/CaptionApplier.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

#include "lang/CaptionTable.h"

namespace {

// Every named object that belongs to `window`: its child widgets, menus and actions, but nothing
// inside another window parented to it. Menus are popups, hence windows of their own, yet belong
// to the window whose menu bar holds them.
void CollectNamed(QObject* object, QMultiHash<QString, QObject*>& named) {
    for (QObject* child : object->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget)) continue;
        if (!child->objectName().isEmpty()) named.insert(child->objectName(), child);
        CollectNamed(child, named);
    }
}

// What a screen reader says for a caption: without the blanks that place it and without mnemonics.
QString AccessibleText(const QString& caption) {
    QString text = caption.trimmed();
    return text.remove(QLatin1Char('&'));
}

void SetCaption(QObject* target, const QString& text) {
    if (auto* widget = qobject_cast<QWidget*>(target)) widget->setAccessibleName(AccessibleText(text));
    if (auto* field = qobject_cast<QLineEdit*>(target)) {
        field->setPlaceholderText(text);  // a field's caption is the hint inside it
    } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(target)) {
        label->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(target)) {
        menu->setTitle(text);  // also the text of its entry in the parent menu or menu bar
    } else if (auto* action = qobject_cast<QAction*>(target)) {
        action->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(target)) {
        group->setTitle(text);
    }
}

void SetToolTip(QObject* target, const QString& text) {
    if (auto* widget = qobject_cast<QWidget*>(target))
        widget->setToolTip(text);
    else if (auto* action = qobject_cast<QAction*>(target))
        action->setToolTip(text);
}

}  // namespace

void ApplyCaptions(QWidget* window, const QString& windowName, int ActLanguage) {
    if (!window) return;
    QMultiHash<QString, QObject*> named;
    CollectNamed(window, named);

    for (const CaptionEntry& entry : CaptionEntriesOf(windowName)) {
        const QString& text = ActLanguage == 1 ? entry.de : entry.en;
        switch (entry.role) {
            case CaptionRole::WindowTitle:
                window->setWindowTitle(text);
                window->setAccessibleName(text);
                break;
            case CaptionRole::Caption:
                for (QObject* target : named.values(entry.control)) SetCaption(target, text);
                break;
            case CaptionRole::Tab:
                for (QObject* target : named.values(entry.control)) {
                    auto* tabs = qobject_cast<QTabWidget*>(target);
                    if (tabs && entry.index >= 0 && entry.index < tabs->count())
                        tabs->setTabText(entry.index, text);
                }
                break;
            case CaptionRole::ToolTip:
                for (QObject* target : named.values(entry.control)) SetToolTip(target, text);
                break;
            case CaptionRole::AccessibleName:
                for (QObject* target : named.values(entry.control))
                    if (auto* widget = qobject_cast<QWidget*>(target)) widget->setAccessibleName(text);
                break;
            case CaptionRole::Text:
                break;  // read by the code when it shows the text
        }
    }
}

/*
 * Attaches rule-driven checks to named line edits. Each rule whose control exists as a QLineEdit
 * gets a TypedFieldValidator. When Qt rejects input, a tool tip under the field shows the rule's
 * refusal for the text the validator last turned down.
 */
#include "shell/TypedFieldValidator.h"

#include <QLineEdit>
#include <QToolTip>
#include <QWidget>

#include "core/ConfigFieldRules.h"

TypedFieldValidator::TypedFieldValidator(bool (*accepts)(const QString&), QObject* parent)
    : QValidator(parent), accepts_(accepts) {}

QValidator::State TypedFieldValidator::validate(QString& input, int&) const {
    if (accepts_(input)) return Acceptable;
    // The refused text is stored before returning Invalid so that the inputRejected handler below
    // can name it; validate is const, which is why refused_ is mutable.
    refused_ = input;
    return Invalid;
}

void ValidateConfigurationFields(QWidget* window, std::function<int()> language) {
    for (const TypedFieldRule& rule : ConfigurationFieldRules()) {
        auto* field = window->findChild<QLineEdit*>(QString::fromLatin1(rule.control));
        // A rule whose control is not a QLineEdit on this window is skipped.
        if (!field) continue;
        auto* validator = new TypedFieldValidator(rule.accepts, field);
        field->setValidator(validator);
        QObject::connect(field, &QLineEdit::inputRejected, field, [field, validator, &rule, language] {
            QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())),
                               rule.refusal(validator->LastRefused(), language()), field);
        });
    }
}

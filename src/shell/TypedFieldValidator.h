#pragma once

#include <QString>
#include <QValidator>
#include <functional>

class QWidget;

// Lets a line edit hold only what a rule accepts; the last text it refused is kept for the message.
class TypedFieldValidator : public QValidator {
  public:
    TypedFieldValidator(bool (*accepts)(const QString&), QObject* parent);

    State validate(QString& input, int& pos) const override;
    const QString& LastRefused() const { return refused_; }

  private:
    bool (*accepts_)(const QString&);
    mutable QString refused_;
};

// Puts the Configuration tab's field rules on the fields of `window`: a refused keystroke or paste
// leaves the field as it was, and a tool tip beside it says why, in the language `language` gives.
void ValidateConfigurationFields(QWidget* window, std::function<int()> language);

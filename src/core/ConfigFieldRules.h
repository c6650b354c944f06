#pragma once

#include <QString>
#include <span>

// What the Configuration tab's text fields take as they are typed. A field refuses a keystroke or a
// paste that leaves a text it can never hold, at once, instead of the write finding out later.
struct TypedFieldRule {
    const char* control;
    // The text is one the field holds, or the start of one.
    bool (*accepts)(const QString& text);
    // Why the text is refused, in the language ActLanguage (1 = German).
    QString (*refusal)(const QString& text, int ActLanguage);
};

std::span<const TypedFieldRule> ConfigurationFieldRules();

#pragma once

#include <QString>
#include <functional>

#include "lang/LanguageState.h"
#include "link/Dialogs.h"
#include "link/MainView.h"
#include "params/ShadowMemory.h"

// The in-place editing of the overview list's value column: whether an edit may start, and what
// a typed text does to the working copy. The list widget only shows rows; a row carries no
// catalogue number, so the parameter is found again by the row's name.
class OverviewEditing {
  public:
    // What the edited row shows afterwards.
    struct EditResult {
        QString rowText;       // the working value now held (the old value after a refusal)
        bool refused = false;  // the edit was refused with a message: rebuild the row with rowText
    };

    // Device type and product group under which only some OEM codes are allowed.
    static constexpr int kRestrictedConfigId = 1;
    static constexpr double kProductionNumberLimit = 4294967296.0;

    OverviewEditing(ShadowMemory& shadow, const LanguageState& language, MainView& view, Dialogs& dialogs,
                    std::function<void()> clearFileData);

    // Before-edit: remembers the row's value (empty when the list has no rows) and tells whether
    // the edit may start: only for a parameter enabled at this level on this device.
    bool BeginEdit(const QString& rowName, const QString& rowValue);
    // After-edit: stores (or refuses) the typed text and marks the parameter for sending.
    EditResult EndEdit(const QString& rowName, const QString& typedText);

    // The value of the number a text begins with (blanks before it skipped), 0 when it begins with none.
    static double LeadingNumber(const QString& text);

    QString OldListValue;

  private:
    // Catalogue number of a row's name, -1 for a name the catalogue does not know.
    static int SlotOfRow(const QString& rowName);
    // Stores the OEM code under the product rule; false when it was refused with a message.
    bool StoreOemCode(const QString& typedText);

    ShadowMemory& shadow_;
    const LanguageState& language_;
    MainView& view_;
    Dialogs& dialogs_;
    std::function<void()> clearFileData_;
};

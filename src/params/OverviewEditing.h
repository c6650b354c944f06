#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "lang/LanguageState.h"
#include "params/DeviceEvents.h"
#include "params/Dialogs.h"
#include "params/ShadowMemory.h"
#include "params/UserLevelState.h"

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

    // Without the user level, values outside their descriptions' ranges are refused as below
    // Development level.
    OverviewEditing(ShadowMemory& shadow, const LanguageState& language, DeviceEvents& view, Dialogs& dialogs,
                    std::function<void()> clearFileData, const UserLevelState* level = nullptr);

    // Before-edit: remembers the row's value (empty when the list has no rows) and tells whether
    // the edit may start: only for a parameter enabled at this level on this device.
    bool BeginEdit(const QString& rowName, const QString& rowValue);
    // After-edit: stores the typed text and marks the parameter for sending, or refuses it with a
    // message naming the allowed range (or the product rule) and keeps the old value. A value its
    // bytes carry but its description's range excludes is refused below Development level and
    // taken at it only when the question is answered Yes.
    EditResult EndEdit(const QString& rowName, const QString& typedText);

    // Ctrl+Z: puts back the value (and send mark) that the last edit replaced, as long as the
    // working copy still holds what that edit stored. The refilled slot, or -1 when nothing was undone.
    int UndoLastEdit();
    // Edits that differ from the device's value and have not been written (marked for sending), and
    // that no loaded file holds either: what would be lost with the working copy. An empty working
    // value is sent by no write (the send mark outlives an emptied working copy): no edit.
    int UnsavedEdits() const;

    // The value of the number a text begins with (blanks before it skipped), 0 when it begins with none.
    static double LeadingNumber(const QString& text);

    QString OldListValue;

  private:
    // Catalogue number of a row's name, -1 for a name the catalogue does not know.
    static int SlotOfRow(const QString& rowName);
    // Stores the OEM code under the product rule; false when it was refused with a message.
    bool StoreOemCode(const QString& typedText);

    struct Undo {
        int slot;
        QString before;
        bool modifiedBefore;
        QString after;
        bool typedBefore = false;
    };
    QList<Undo> undo_;

    ShadowMemory& shadow_;
    const LanguageState& language_;
    DeviceEvents& view_;
    Dialogs& dialogs_;
    std::function<void()> clearFileData_;
    const UserLevelState* level_;
};

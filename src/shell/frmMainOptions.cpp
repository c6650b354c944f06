// The option controls of the Tools tab and the core's options, kept in step both ways.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <cmath>

#include "consoles/frmContact.h"
#include "core/MainLogic.h"
#include "files/SettingsFile.h"
#include "shell/frmMain.h"

void frmMain::ConnectOptions() {
    // The pointer to member lets one lambda write any bool field of Options, so each box writes
    // its own field as it toggles; with no core the toggle only changes the widget.
    auto mirror = [this](QCheckBox* box, bool Options::*option) {
        connect(box, &QCheckBox::toggled, this, [this, option](bool checked) {
            if (logic_) logic_->options.*option = checked;
        });
    };
    mirror(chkResetBeforeTransmit, &Options::chkResetBeforeTransmit);
    mirror(ChkSendNewDataOnly, &Options::ChkSendNewDataOnly);
    mirror(ChkEraseStringsAfterWrite, &Options::ChkEraseStringsAfterWrite);
    connect(ChkLongDelay, &QCheckBox::toggled, this, &frmMain::ChkLongDelay_Click);
    connect(txtLongDelay, &QLineEdit::textChanged, this, [this] { txtLongDelay_Change(); });
    connect(DisAutoRes, &QCheckBox::toggled, this, &frmMain::DisAutoRes_Click);
    // The packet console's check box and this one are the same option.
    connect(contact_->check01, &QCheckBox::toggled, DisAutoRes, &QCheckBox::setChecked);
}

// The blockers stop setChecked and setText from firing the handlers connected in ConnectOptions,
// which would otherwise write the same values back and reformat the delay text. They are released
// on return, including the early-return path.
void frmMain::OptionsToWidgets() {
    if (!logic_) return;
    const Options& options = logic_->options;
    const QSignalBlocker blockReset(chkResetBeforeTransmit);
    const QSignalBlocker blockNewOnly(ChkSendNewDataOnly);
    const QSignalBlocker blockErase(ChkEraseStringsAfterWrite);
    const QSignalBlocker blockLongDelay(ChkLongDelay);
    const QSignalBlocker blockDelayText(txtLongDelay);
    const QSignalBlocker blockAutoRes(DisAutoRes);
    chkResetBeforeTransmit->setChecked(options.chkResetBeforeTransmit);
    ChkSendNewDataOnly->setChecked(options.ChkSendNewDataOnly);
    ChkEraseStringsAfterWrite->setChecked(options.ChkEraseStringsAfterWrite);
    ChkLongDelay->setChecked(options.ChkLongDelay);
    txtLongDelay->setText(options.txtLongDelay);
    txtLongDelay->setVisible(options.ChkLongDelay);
    lblSek->setVisible(options.ChkLongDelay);
    DisAutoRes->setChecked(options.DisAutoRes);
}

// Unchecking resets LongDelayValue to 0 but leaves the typed text in options, so checking the box
// again shows the old text.
void frmMain::ChkLongDelay_Click(bool checked) {
    txtLongDelay->setVisible(checked);
    lblSek->setVisible(checked);
    if (!logic_) return;
    logic_->options.ChkLongDelay = checked;
    if (!checked) logic_->options.LongDelayValue = 0;
}

void frmMain::txtLongDelay_Change() {
    // Setting the field below changes it again; that second change has nothing left to do.
    if (editingLongDelay_) return;
    editingLongDelay_ = true;
    lblSek->show();
    const QString typed = txtLongDelay->text().trimmed();
    bool numeric = false;
    // Leading and trailing spaces are trimmed first, so " 12 " is stored as "12", while "1,5" or
    // "abc" is not numeric and empties the field.
    const double value = typed.toDouble(&numeric);  // C notation, no group separators
    // Infinite or NaN results are treated as non-numeric, so the text is cleared and the stored
    // value is left as it was.
    numeric = numeric && std::isfinite(value);
    const QString kept = numeric ? typed : QString();
    if (txtLongDelay->text() != kept) txtLongDelay->setText(kept);
    if (logic_) {
        logic_->options.txtLongDelay = kept;
        // Clamped to 0..32767 seconds: a huge or negative entry cannot overflow the 16-bit delay.
        if (numeric) logic_->options.LongDelayValue = static_cast<qint16>(LongDelaySeconds(typed));
    }
    // This toggle is not blocked, so ChkLongDelay_Click runs too and shows the field and label; if
    // the box is already checked, no signal is sent.
    if (numeric) ChkLongDelay->setChecked(true);
    editingLongDelay_ = false;
}

// Both option fields are kept equal. The check box is set only when it differs, and a box set to
// its current state emits nothing, so the two-way link ends after one round.
void frmMain::DisAutoRes_Click(bool checked) {
    if (logic_) {
        logic_->options.DisAutoRes = checked;
        logic_->options.check01 = checked;
    }
    if (contact_->check01->isChecked() != checked) contact_->check01->setChecked(checked);
}

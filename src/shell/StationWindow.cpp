/*
 * Runs a station's operator window: a top bar for profile, level and language, a grid of
 * SlotTileWidgets, and Start All and Stop All buttons. OpenProfile loads a StationProfile;
 * BuildStation then creates a Station from it, using base_ with the current level, password and
 * language; BuildTiles creates one tile per slot. Status signals from the station reach the tiles
 * and statuses_ through OnStatus. Level, password and language changes rebuild the station, but
 * while any slot runs the rebuild is deferred by setting stale_ and retried at the next Start or
 * StartAll. UpdateControls derives every button's enabled state from the station and the level.
 */
#include "shell/StationWindow.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "files/LevelPasswords.h"
#include "files/SettingsFile.h"
#include "lang/CaptionTable.h"
#include "params/Dialogs.h"
#include "shell/SlotTileWidget.h"
#include "shell/StationPasswordDialog.h"
#include "station/SlotTile.h"

namespace {

// The lowest level allowed to change the profile; see CanChangeProfile.
constexpr int kProductionLevel = 50;
// Tiles per row: four fit a line computer's screen side by side; more go on further rows.
constexpr int kTilesPerRow = 4;
// Ctrl+1 ... Ctrl+9 go to the first nine slots' fields.
constexpr int kSlotKeys = 9;

QPushButton* MakeButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLabel* MakeLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

StationWindow::StationWindow(Dialogs& dialogs, StationSetup base, int language, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      base_(std::move(base)),
      language_(language),
      profileLabel_(MakeLabel("lblProfile", this)),
      profileButton_(MakeButton("cmdProfile", this)),
      levelLabel_(MakeLabel("lblLevel", this)),
      unlockButton_(MakeButton("cmdUnlock", this)),
      lockButton_(MakeButton("cmdLock", this)),
      languageButton_(MakeButton("cmdLanguage", this)),
      grid_(new QGridLayout),
      keysLabel_(MakeLabel("lblKeys", this)),
      startAllButton_(MakeButton("cmdStartAll", this)),
      stopAllButton_(MakeButton("cmdStopAll", this)) {
    setObjectName(QStringLiteral("stationWindow"));
    keysLabel_->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(profileLabel_, 1);
    top->addWidget(profileButton_);
    top->addSpacing(24);
    top->addWidget(levelLabel_);
    top->addWidget(unlockButton_);
    top->addWidget(lockButton_);
    top->addSpacing(24);
    top->addWidget(languageButton_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(keysLabel_, 1);
    bottom->addWidget(startAllButton_);
    bottom->addWidget(stopAllButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid_, 1);
    layout->addLayout(bottom);

    connect(profileButton_, &QPushButton::clicked, this, &StationWindow::ChooseProfile);
    connect(unlockButton_, &QPushButton::clicked, this, &StationWindow::AskForPassword);
    connect(lockButton_, &QPushButton::clicked, this, &StationWindow::Lock);
    // Toggles between languages 1 and 0; any current value other than 1 switches to 1.
    connect(languageButton_, &QPushButton::clicked, this, [this] { SetLanguage(language_ == 1 ? 0 : 1); });
    connect(startAllButton_, &QPushButton::clicked, this, &StationWindow::StartAll);
    connect(stopAllButton_, &QPushButton::clicked, this, &StationWindow::StopAll);
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this,
            &StationWindow::StartAll);
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
            &StationWindow::StopAll);
    // Example: slot 2 gets Ctrl+3, because Qt::Key_1 + 2 is Key_3, and it focuses the third tile's
    // scan field; FocusScanField does nothing when Tile gives no tile.
    for (int slot = 0; slot < kSlotKeys; ++slot)
        connect(new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + slot)), this),
                &QShortcut::activated, this, [this, slot] { FocusScanField(slot); });

    // askPassword holds the prompt that AskForPassword uses. Here it runs the password dialog
    // modally and gives nullopt on cancel.
    askPassword = [this]() -> std::optional<QString> {
        StationPasswordDialog dialog(language_, this);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.password();
    };

    ApplyLanguage();
    UpdateControls();
}

StationWindow::~StationWindow() = default;

bool StationWindow::OpenProfile(const QString& path) {
    // A profile cannot be swapped while slots run; the call returns false without a message.
    if (AnyRunning()) return false;
    QString error;
    // On failure Load fills error, which is shown in a critical box.
    std::optional<StationProfile> loaded = StationProfile::Load(path, &error, language_);
    if (!loaded) {
        dialogs_.MsgBox(error, MsgButtons::Ok, MsgIcon::Critical,
                        Caption(QStringLiteral("stationWindow.msg.profileRefused.title"), language_));
        return false;
    }
    profile_ = std::move(loaded);
    // Resetting first keeps BuildStation from carrying labels over from the old profile's slots,
    // whose indexes need not match the new ones.
    station_.reset();
    BuildStation();
    BuildTiles();
    ApplyLanguage();
    UpdateControls();
    // The first slot's scan field takes focus so the operator can scan straight away.
    FocusScanField(0);
    return true;
}

void StationWindow::ChooseProfile() {
    // Allowed only at kProductionLevel or above and with nothing running.
    if (!CanChangeProfile()) return;
    const QString path =
        dialogs_.OpenFileName(Caption(QStringLiteral("stationWindow.msg.profileFilter"), language_));
    if (!path.isEmpty()) OpenProfile(path);
}

bool StationWindow::Unlock(const QString& password) {
    // A fresh LevelPasswords{} is checked each time. A result of 10 counts as a wrong password and
    // leaves the level and password as they were.
    const int level = LevelForPassword(password, LevelPasswords{});
    if (level == 10) {
        dialogs_.MsgBox(Caption(QStringLiteral("msg.wrongPassword.text"), language_), MsgButtons::Ok,
                        MsgIcon::None, Caption(QStringLiteral("msg.wrongPassword.title"), language_));
        return false;
    }
    level_ = level;
    password_ = password;
    // Rebuilds so the station carries the new level and password, or marks it stale if a slot is
    // running.
    BuildStation();
    UpdateControls();
    return true;
}

void StationWindow::Lock() {
    // Back to level 10, the level at which the Lock button is disabled.
    level_ = 10;
    password_.clear();
    BuildStation();
    UpdateControls();
}

void StationWindow::SetLanguage(int language) {
    // Any value other than 1 becomes 0.
    language_ = language == 1 ? 1 : 0;
    BuildStation();
    ApplyLanguage();
    UpdateControls();
}

void StationWindow::Start(int slot) {
    if (!station_) return;
    // A settings change made during a run is applied here only if nothing is still running;
    // otherwise stale_ stays set.
    if (stale_) BuildStation();
    station_->Start(slot);
    UpdateControls();
}

void StationWindow::Stop(int slot) {
    // The controls are updated when the station's slotStopped signal arrives, not here.
    if (station_) station_->Stop(slot);
}

void StationWindow::StartAll() {
    if (!station_) return;
    if (stale_) BuildStation();
    station_->StartAll();
    UpdateControls();
}

void StationWindow::StopAll() {
    if (station_) station_->StopAll();
}

bool StationWindow::CanChangeProfile() const { return level_ >= kProductionLevel && !AnyRunning(); }

bool StationWindow::AnyRunning() const { return station_ && station_->AnyRunning(); }

// A running station keeps the settings it was built with; it is built anew once it is idle. The
// labels scanned so far stay with their slots.
void StationWindow::BuildStation() {
    // Without a profile there is nothing to build, and station_ stays as it was.
    if (!profile_) return;
    if (AnyRunning()) {
        stale_ = true;
        return;
    }
    // Labels are collected by slot index from the old station; after OpenProfile's reset the list
    // is empty, so every index used below comes from a station built from the same profile.
    QStringList labels;
    for (int slot = 0; station_ && slot < station_->SlotCount(); ++slot)
        labels.append(station_->Status(slot).label);
    StationSetup setup = base_;
    setup.level = level_;
    setup.password = password_;
    setup.language = language_;
    // Replacing station_ destroys the old Station, which also drops its signal connections;
    // Connect then wires up the new one.
    station_ = std::make_unique<Station>(*profile_, std::move(setup));
    stale_ = false;
    // Only labels that differ from the profile's own slot label are set again, so a slot that
    // still carries its profile label is left as the new Station made it.
    for (int slot = 0; slot < labels.size(); ++slot)
        if (labels[slot] != profile_->slotList[slot].label) station_->SetLabel(slot, labels[slot]);
    Connect();
}

void StationWindow::Connect() {
    connect(station_.get(), &Station::statusChanged, this, &StationWindow::OnStatus);
    connect(station_.get(), &Station::slotStopped, this, [this] { UpdateControls(); });
    connect(station_.get(), &Station::allStopped, this, [this] {
        UpdateControls();
        if (closeWhenStopped_) close();
    });
}

void StationWindow::BuildTiles() {
    // Deleting the old tiles also removes them from the grid.
    qDeleteAll(tiles_);
    tiles_.clear();
    statuses_.clear();
    QWidget* previous = nullptr;
    // Relies on station_ being set, which OpenProfile ensures by building the station just before
    // this.
    for (int slot = 0; slot < station_->SlotCount(); ++slot) {
        auto* tile = new SlotTileWidget(slot, profile_->slotList[slot].name, this);
        // Tiles fill the grid row by row; with four per row, slot 5 goes to row 1, column 1.
        grid_->addWidget(tile, slot / kTilesPerRow, slot % kTilesPerRow);
        connect(tile, &SlotTileWidget::labelScanned, this, [this](int scanned, const QString& label) {
            station_->SetLabel(scanned, label);
            // Focus then moves to the next slot's field and wraps around; with 4 tiles, a scan in
            // slot 3 moves focus to slot 0.
            FocusScanField((scanned + 1) % TileCount());
        });
        connect(tile, &SlotTileWidget::startClicked, this, &StationWindow::Start);
        connect(tile, &SlotTileWidget::stopClicked, this, &StationWindow::Stop);
        // Tab runs through each tile's scan field, Start and Stop in slot order, then through the
        // window's own buttons.
        if (previous) setTabOrder(previous, tile->scanField());
        setTabOrder(tile->scanField(), tile->startButton());
        setTabOrder(tile->startButton(), tile->stopButton());
        previous = tile->stopButton();
        tiles_.append(tile);
        // statuses_ keeps each slot's last status so that ApplyLanguage can redraw the tiles in
        // another language.
        statuses_.append(station_->Status(slot));
    }
    for (QWidget* next : std::initializer_list<QWidget*>{startAllButton_, stopAllButton_, profileButton_,
                                                         unlockButton_, lockButton_, languageButton_}) {
        if (previous) setTabOrder(previous, next);
        previous = next;
    }
}

void StationWindow::OnStatus(int slot, const SlotStatus& status) {
    // Statuses for slots without a tile are ignored.
    if (slot < 0 || slot >= TileCount()) return;
    statuses_[slot] = status;
    tiles_[slot]->Show(TileFor(status, language_));
}

void StationWindow::FocusScanField(int slot) {
    if (SlotTileWidget* tile = Tile(slot)) tile->scanField()->setFocus(Qt::ShortcutFocusReason);
}

void StationWindow::AskForPassword() {
    // A cancelled prompt or an empty password does nothing, and no wrong-password message appears.
    if (const std::optional<QString> password = askPassword(); password && !password->isEmpty())
        Unlock(*password);
}

void StationWindow::UpdateControls() {
    bool anyStopped = false;
    // The tile count bounds the loop, so with no tiles only the window's own buttons are updated.
    for (int slot = 0; slot < TileCount(); ++slot) {
        const bool running = station_->Running(slot);
        tiles_[slot]->SetRunning(running);
        anyStopped = anyStopped || !running;
    }
    // Start All is enabled while at least one slot is stopped.
    startAllButton_->setEnabled(anyStopped);
    stopAllButton_->setEnabled(AnyRunning());
    profileButton_->setEnabled(CanChangeProfile());
    lockButton_->setEnabled(level_ > 10);
    // The level name is a caption keyed by the number; for example, level 50 looks up
    // stationWindow.level.50.
    levelLabel_->setText(Caption(QStringLiteral("stationWindow.level"), language_)
                             .arg(Caption(QStringLiteral("stationWindow.level.%1").arg(level_), language_)));
}

void StationWindow::ApplyLanguage() {
    auto text = [this](const char* key) { return Caption(QString::fromLatin1(key), language_); };
    // Only the file name of the profile's path is shown.
    const QString profileName = profile_ ? QFileInfo(profile_->path).fileName() : QString();
    setWindowTitle(profile_ ? text("stationWindow.titleWithProfile").arg(profileName)
                            : text("stationWindow.title"));
    profileLabel_->setText(profile_ ? text("stationWindow.profile").arg(profileName)
                                    : text("stationWindow.noProfile"));
    profileButton_->setText(text("stationWindow.cmdProfile"));
    profileButton_->setToolTip(text("stationWindow.cmdProfile.toolTip"));
    unlockButton_->setText(text("stationWindow.cmdUnlock"));
    lockButton_->setText(text("stationWindow.cmdLock"));
    languageButton_->setText(text("stationWindow.cmdLanguage"));
    keysLabel_->setText(text("stationWindow.keys"));
    startAllButton_->setText(text("stationWindow.cmdStartAll"));
    stopAllButton_->setText(text("stationWindow.cmdStopAll"));
    for (int slot = 0; slot < TileCount(); ++slot) {
        tiles_[slot]->ApplyLanguage(language_);
        // Tiles are redrawn from the stored statuses because TileFor builds its texts in one
        // language.
        tiles_[slot]->Show(TileFor(statuses_[slot], language_));
    }
    UpdateControls();
}

void StationWindow::closeEvent(QCloseEvent* event) {
    // Closing is refused while anything runs. After a Yes, the window stops all slots and closes
    // itself when the station signals allStopped.
    if (!AnyRunning()) {
        event->accept();
        return;
    }
    event->ignore();
    // A second close request while the window waits for the stop asks nothing again.
    if (closeWhenStopped_) return;
    const MsgAnswer answer = dialogs_.MsgBox(
        Caption(QStringLiteral("stationWindow.msg.closeWhileRunning"), language_), MsgButtons::YesNo,
        MsgIcon::Question, Caption(QStringLiteral("stationWindow.title"), language_));
    if (answer != MsgAnswer::Yes) return;
    closeWhenStopped_ = true;
    StopAll();
}

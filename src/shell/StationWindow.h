#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "station/SlotStatus.h"
#include "station/Station.h"
#include "station/StationProfile.h"

class Dialogs;
class QGridLayout;
class QLabel;
class QPushButton;
class SlotTileWidget;

// The production station's operator window: one large tile per slot of the profile, a field per
// slot that the label scanner types into, Start and Stop per slot and for all, German and English,
// all of it by keyboard. The profile can be changed from Production level on, and never while a
// slot runs. The station is built for the level, password and language in force when the first slot
// of a stopped station starts.
class StationWindow : public QWidget {
    Q_OBJECT

  public:
    // `base` gives the folders and the slots' lines; level, password and language are the window's.
    StationWindow(Dialogs& dialogs, StationSetup base, int language, QWidget* parent = nullptr);
    ~StationWindow() override;

    // Opens the profile at `path` (the command line's, or the one chosen with the button). A refused
    // profile is named in a message and the one before stays.
    bool OpenProfile(const QString& path);
    // The profile button: asks for a file, below Production level or while a slot runs not at all.
    void ChooseProfile();
    // Unlocks the level the password belongs to; a wrong one is named and changes nothing.
    bool Unlock(const QString& password);
    void Lock();
    void SetLanguage(int language);

    void Start(int slot);
    void Stop(int slot);
    void StartAll();
    void StopAll();

    int level() const { return level_; }
    int language() const { return language_; }
    bool CanChangeProfile() const;
    Station* station() const { return station_.get(); }
    int TileCount() const { return static_cast<int>(tiles_.size()); }
    SlotTileWidget* Tile(int slot) const { return tiles_.value(slot); }

    // Asks for a level password; nothing when cancelled. A test answers for the operator.
    std::function<std::optional<QString>()> askPassword;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildStation();
    void BuildTiles();
    void Connect();
    void OnStatus(int slot, const SlotStatus& status);
    void FocusScanField(int slot);
    void AskForPassword();
    void UpdateControls();
    void ApplyLanguage();
    bool AnyRunning() const;

    Dialogs& dialogs_;
    StationSetup base_;
    int language_;
    int level_ = 10;
    QString password_;
    std::optional<StationProfile> profile_;
    std::unique_ptr<Station> station_;
    // The station was built for other settings than those in force: rebuilt when it next starts idle.
    bool stale_ = false;
    bool closeWhenStopped_ = false;
    QList<SlotStatus> statuses_;
    QList<SlotTileWidget*> tiles_;

    QLabel* profileLabel_;
    QPushButton* profileButton_;
    QLabel* levelLabel_;
    QPushButton* unlockButton_;
    QPushButton* lockButton_;
    QPushButton* languageButton_;
    QGridLayout* grid_;
    QLabel* keysLabel_;
    QPushButton* startAllButton_;
    QPushButton* stopAllButton_;
};

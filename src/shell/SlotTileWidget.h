#pragma once

#include <QFrame>
#include <QString>

#include "station/SlotTile.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// One slot's large tile in the operator window: its name, what it is doing or its verdict in a
// colour seen from afar, the field the label scanner types into, and its Start and Stop buttons.
class SlotTileWidget : public QFrame {
    Q_OBJECT

  public:
    SlotTileWidget(int slot, const QString& name, QWidget* parent = nullptr);

    void Show(const SlotTile& tile);
    void ApplyLanguage(int language);
    void SetRunning(bool running);

    int slot() const { return slot_; }
    TileTone tone() const { return tone_; }
    QString headline() const;
    QString state() const;
    QString step() const;
    QString detail() const;
    QString labelLine() const;
    QString timeLeft() const;
    int progress() const;
    QLineEdit* scanField() const { return scan_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* stopButton() const { return stop_; }

  signals:
    // The scanner typed a label and Enter (an empty one clears the slot's label).
    void labelScanned(int slot, const QString& label);
    void startClicked(int slot);
    void stopClicked(int slot);

  private:
    void Paint(TileTone tone);

    int slot_;
    QString name_;
    TileTone tone_ = TileTone::Idle;
    QLabel* nameLabel_;
    QLabel* headline_;
    QLabel* state_;
    QLabel* step_;
    QLabel* detail_;
    QProgressBar* progress_;
    QLabel* timeLeft_;
    QLabel* serial_;
    QLabel* label_;
    QLineEdit* scan_;
    QPushButton* start_;
    QPushButton* stop_;
};

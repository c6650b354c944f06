/*
 * Builds a framed tile for one slot of a station, with text lines, a progress bar with time left,
 * a scan field and Start and Stop buttons. Show takes a SlotTile snapshot. It hides each empty
 * text line, and hides the bar when progress is negative, then sets the frame's background and
 * text colours from the tile's tone. The scan field and buttons only emit signals carrying the
 * slot number, and the connected owner acts on them. The accessors read back what is displayed.
 */
#include "shell/SlotTileWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "lang/CaptionTable.h"

namespace {

struct Colours {
    QColor background;
    QColor text;
};

// Each tone pairs a background with a text colour, and Pass and Fail use white text. Any other
// value gets light grey with black.
Colours ColoursOf(TileTone tone) {
    switch (tone) {
        case TileTone::Idle:
            return {QColor(0xee, 0xee, 0xee), QColor(0x20, 0x21, 0x24)};
        case TileTone::Waiting:
            return {QColor(0xe8, 0xf0, 0xfe), QColor(0x20, 0x21, 0x24)};
        case TileTone::Attention:
            return {QColor(0xfb, 0xbc, 0x04), QColor(0x20, 0x21, 0x24)};
        case TileTone::Busy:
            return {QColor(0xae, 0xcb, 0xfa), QColor(0x20, 0x21, 0x24)};
        case TileTone::Pass:
            return {QColor(0x18, 0x80, 0x38), Qt::white};
        case TileTone::Fail:
            return {QColor(0xc5, 0x22, 0x1f), Qt::white};
    }
    return {Qt::lightGray, Qt::black};
}

// scale multiplies the default point size; for example, 2.6 on a 9-point font gives the headline
// 23.4 points.
QLabel* MakeLabel(const char* name, QWidget* parent, qreal scale = 1.0, bool bold = false) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

void ShowText(QLabel* label, const QString& text) {
    label->setText(text);
    // Hiding an empty line lets the layout close the gap instead of leaving a blank row.
    label->setVisible(!text.isEmpty());
}

}  // namespace

SlotTileWidget::SlotTileWidget(int slot, const QString& name, QWidget* parent)
    : QFrame(parent),
      slot_(slot),
      name_(name),
      nameLabel_(MakeLabel("lblSlotName", this, 2.0, true)),
      headline_(MakeLabel("lblHeadline", this, 2.6, true)),
      state_(MakeLabel("lblState", this, 1.2)),
      step_(MakeLabel("lblStep", this, 1.2)),
      detail_(MakeLabel("lblDetail", this, 1.2)),
      progress_(new QProgressBar(this)),
      timeLeft_(MakeLabel("lblTimeLeft", this)),
      serial_(MakeLabel("lblSerial", this, 1.1)),
      label_(MakeLabel("lblLabel", this, 1.1)),
      scan_(new QLineEdit(this)),
      start_(new QPushButton(this)),
      stop_(new QPushButton(this)) {
    // The object name carries the slot, for example tile(3), so tiles can be told apart by name.
    setObjectName(QStringLiteral("tile(%1)").arg(slot));
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    setMinimumWidth(240);
    // Without this, the Window colour that Paint sets in the palette would not fill the frame.
    setAutoFillBackground(true);
    nameLabel_->setText(name);
    timeLeft_->setWordWrap(false);
    progress_->setObjectName(QStringLiteral("barProgress"));
    // Progress is a percentage; Show clamps negative values to 0 and hides the bar for them.
    progress_->setRange(0, 100);
    scan_->setObjectName(QStringLiteral("txtScan"));
    start_->setObjectName(QStringLiteral("cmdStart"));
    stop_->setObjectName(QStringLiteral("cmdStop"));

    connect(scan_, &QLineEdit::returnPressed, this, [this] {
        // The field is cleared before emitting so the next scan starts empty; an empty label is
        // emitted as well.
        const QString label = scan_->text().trimmed();
        scan_->clear();
        emit labelScanned(slot_, label);
    });
    connect(start_, &QPushButton::clicked, this, [this] { emit startClicked(slot_); });
    connect(stop_, &QPushButton::clicked, this, [this] { emit stopClicked(slot_); });

    auto* running = new QHBoxLayout;
    running->addWidget(progress_, 1);
    running->addWidget(timeLeft_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start_);
    buttons->addWidget(stop_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel_);
    layout->addWidget(headline_);
    layout->addWidget(state_);
    layout->addWidget(step_);
    layout->addWidget(detail_);
    layout->addLayout(running);
    // The stretch keeps the serial, label, scan field and buttons at the bottom of a tall tile.
    layout->addStretch();
    layout->addWidget(serial_);
    layout->addWidget(label_);
    layout->addWidget(scan_);
    layout->addLayout(buttons);
    setTabOrder(scan_, start_);
    setTabOrder(start_, stop_);

    // A default SlotTile sets the initial texts and colours; with no run yet, Start is enabled and
    // Stop is not.
    Show(SlotTile{});
    SetRunning(false);
}

void SlotTileWidget::Show(const SlotTile& tile) {
    ShowText(headline_, tile.headline);
    ShowText(state_, tile.state);
    ShowText(step_, tile.step);
    ShowText(detail_, tile.detail);
    ShowText(serial_, tile.serial);
    ShowText(label_, tile.label);
    ShowText(timeLeft_, tile.timeLeft);
    // For example, progress -1 hides the bar and sets it to 0, while progress 40 shows it at 40.
    progress_->setVisible(tile.progress >= 0);
    progress_->setValue(qMax(0, tile.progress));
    Paint(tile.tone);
}

void SlotTileWidget::ApplyLanguage(int language) {
    start_->setText(Caption(QStringLiteral("stationWindow.cmdStart"), language));
    stop_->setText(Caption(QStringLiteral("stationWindow.cmdStop"), language));
    scan_->setPlaceholderText(Caption(QStringLiteral("stationWindow.scan.placeholder"), language));
    // The accessible name includes the slot's name so that screen readers can tell the scan fields
    // apart.
    scan_->setAccessibleName(
        Caption(QStringLiteral("stationWindow.scan.accessibleName"), language).arg(name_));
}

void SlotTileWidget::SetRunning(bool running) {
    start_->setEnabled(!running);
    stop_->setEnabled(running);
}

void SlotTileWidget::Paint(TileTone tone) {
    // The tone is kept so that tone() reports what was painted.
    tone_ = tone;
    const Colours colours = ColoursOf(tone);
    // Starting from the widget's current palette means only the two roles change.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colours.background);
    palette.setColor(QPalette::WindowText, colours.text);
    setPalette(palette);
}

QString SlotTileWidget::headline() const { return headline_->text(); }
QString SlotTileWidget::state() const { return state_->text(); }
QString SlotTileWidget::step() const { return step_->text(); }
QString SlotTileWidget::detail() const { return detail_->text(); }
QString SlotTileWidget::labelLine() const { return label_->text(); }
QString SlotTileWidget::timeLeft() const { return timeLeft_->text(); }
// isVisibleTo(this) reflects Show's setVisible even while the tile itself is hidden, so a hidden
// bar reads as -1.
int SlotTileWidget::progress() const { return progress_->isVisibleTo(this) ? progress_->value() : -1; }

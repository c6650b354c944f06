/*
 * Keeps the full text and a protected prefix; on each text change or resize it shows the prefix
 * plus the rest cut in the middle to fit.
 */
#include "shell/ElidedLabel.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <algorithm>

namespace {

// Wide enough for a few characters of the name around the ellipsis, besides the kept start.
constexpr int kLeastShownCharacters = 7;

}  // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::SetFullText(const QString& text, int keep) {
    // Repeated identical calls are skipped, but an empty text always goes through, so clearing the
    // label is never ignored.
    if (text == full_ && keep == keep_ && !text.isEmpty()) return;
    full_ = text;
    // `keep` is clamped to 0..length, so a longer prefix means the whole text.
    keep_ = std::clamp(keep, 0, int(text.size()));
    setToolTip(text);
    Elide();
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    const int width =
        fontMetrics().horizontalAdvance(full_) + 2 * margin() + margins.left() + margins.right();
    // The extra 4 matches the 4 pixels Elide subtracts, so at the hinted width nothing is cut.
    return {width + 2 * indent() + 4, QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    // The minimum is the prefix plus seven average characters, but never wider than the full hint.
    const int least = fontMetrics().horizontalAdvance(full_.left(keep_)) +
                      fontMetrics().averageCharWidth() * kLeastShownCharacters;
    return {std::min(sizeHint().width(), least), QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void ElidedLabel::Elide() {
    const QString kept = full_.left(keep_);
    // Example: a content width of 100 px with a 30 px prefix leaves 66 px for the rest. A negative
    // room is clamped to 0.
    const int room = contentsRect().width() - 2 * margin() - 4 - fontMetrics().horizontalAdvance(kept);
    const QString shown =
        kept + fontMetrics().elidedText(full_.mid(keep_), Qt::ElideMiddle, std::max(0, room));
    // Setting the text only when it changes avoids a relayout on every resize.
    if (shown != text()) setText(shown);
}

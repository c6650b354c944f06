#include "shell/ElidedLabel.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace {

// Wide enough for "COM=" and a few characters of the name around the ellipsis.
constexpr int kLeastShownCharacters = 9;

}  // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::SetFullText(const QString& text) {
    if (text == full_ && !text.isEmpty()) return;
    full_ = text;
    setToolTip(text);
    Elide();
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    const int width =
        fontMetrics().horizontalAdvance(full_) + 2 * margin() + margins.left() + margins.right();
    return {width + 2 * indent() + 4, QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    const int least = fontMetrics().averageCharWidth() * kLeastShownCharacters;
    return {std::min(sizeHint().width(), least), QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void ElidedLabel::Elide() {
    const int room = contentsRect().width() - 2 * margin() - 4;
    const QString shown = fontMetrics().elidedText(full_, Qt::ElideMiddle, std::max(0, room));
    if (shown != text()) setText(shown);
}

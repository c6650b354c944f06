#pragma once

#include <QLabel>

// A label that shows its whole text where it fits and otherwise cuts it in the middle ("COM=/dev/t…B0"),
// so both ends of a port name stay readable; the whole text is its tool tip.
class ElidedLabel : public QLabel {
    Q_OBJECT

  public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // `keep` characters at the start (a "COM=" before the name) are never cut.
    void SetFullText(const QString& text, int keep = 0);
    QString FullText() const { return full_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Elide();

    QString full_;
    int keep_ = 0;
};

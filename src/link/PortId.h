#pragma once

#include <QRegularExpression>
#include <QString>

// Which serial port is meant. On Windows a port is "COMn" and its number n is what the tool shows
// and stores; elsewhere ports are device paths (or the simulated transmitter), shown and stored whole.
// An empty name means no port (the number 0 of the COM world).
class PortId {
  public:
    PortId() = default;
    explicit PortId(QString name) : name_(std::move(name)) {}

    // A stored value: a plain number n means COMn, "0" or "" means none, anything else is a path.
    static PortId FromStored(const QString& stored) {
        const QString text = stored.trimmed();
        bool numeric = false;
        const int n = text.toInt(&numeric);
        if (numeric) return n > 0 ? PortId(QStringLiteral("COM%1").arg(n)) : PortId();
        return PortId(text);
    }

    bool IsSet() const { return !name_.isEmpty(); }
    const QString& Name() const { return name_; }

    // n for "COMn" (digits after "COM", letter case ignored), 0 for anything else.
    int ComNumber() const {
        static const QRegularExpression com(QStringLiteral("^COM(\\d+)"),
                                            QRegularExpression::CaseInsensitiveOption);
        const auto match = com.match(name_);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }
    bool IsComName() const { return ComNumber() > 0; }

    // What the status bar, the settings file and the messages show: n for COMn, the path otherwise, 0 for
    // none.
    QString Display() const {
        if (!IsSet()) return QStringLiteral("0");
        return IsComName() ? QString::number(ComNumber()) : name_;
    }

    bool operator==(const PortId& other) const { return name_ == other.name_; }

  private:
    QString name_;
};

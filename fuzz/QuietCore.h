#pragma once

#include <QList>
#include <QLocale>

#include "core/MainLogic.h"
#include "link/VirtualClock.h"

// A port that is always open and keeps what was written: the device side of a fuzz run is the input.
class QuietPort : public SerialPort {
  public:
    void setPortName(const QString& name) override { name_ = name; }
    QString portName() const override { return name_; }
    void setSettings(const QString&) override {}
    bool open() override { return true; }
    void close() override {}
    bool isOpen() const override { return true; }
    QString errorString() const override { return {}; }
    bool write(const QByteArray& bytes) override {
        written.append(bytes);
        return true;
    }
    QByteArray readAll() override { return {}; }
    void setDtr(bool) override {}
    void setRts(bool) override {}
    void setEventHandler(EventHandler) override {}

    QList<QByteArray> written;

  private:
    QString name_ = QStringLiteral("fuzz");
};

// Every question is answered No; the messages are counted.
class QuietDialogs : public Dialogs {
  public:
    MsgAnswer MsgBox(const QString& text, MsgButtons buttons, MsgIcon, const QString&) override {
        shown.append(text);
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }
    QStringList shown;
};

class NoPorts : public PortLister {
  public:
    QList<PortEntry> GetComPortList() override { return {}; }
};

// The tool's core on a quiet port in virtual time, without a settings file unless a folder is given.
struct QuietCore {
    explicit QuietCore(const QString& settingsFolder = QString())
        : logic(port, clock, view, dialogs, lister,
                MainLogic::Environment{
                    settingsFolder, QLocale(QLocale::English), !settingsFolder.isEmpty(), {}, {}, {}}) {}

    VirtualClock clock;
    QuietPort port;
    MainView view;
    QuietDialogs dialogs;
    NoPorts lister;
    MainLogic logic;
};

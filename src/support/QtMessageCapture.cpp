/*
 * Routes Qt's log messages into a session log for as long as a capture object lives. The
 * constructor installs a plain-function handler and stores the log and the earlier handler in one
 * process-wide target. The handler notes every message in the log with its category and level,
 * then passes warnings and worse on to the earlier handler. The destructor restores that handler,
 * clears the log and removes the filter rule.
 */
#include "support/QtMessageCapture.h"

#include <QLoggingCategory>
#include <atomic>

namespace {

struct Target {
    // Atomic because Qt may call the handler from any thread while a capture is being set up or
    // torn down.
    std::atomic<SessionLog*> log{nullptr};
    std::atomic<QtMessageHandler> previous{nullptr};
};

// Qt's handler is a plain function, so the capture in force is found here.
Target& Current() {
    static Target target;
    return target;
}

const char* LevelName(QtMsgType type) {
    switch (type) {
        case QtDebugMsg:
            return "debug";
        case QtInfoMsg:
            return "info";
        case QtWarningMsg:
            return "warning";
        case QtCriticalMsg:
            return "critical";
        case QtFatalMsg:
            return "fatal";
    }
    return "message";
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    Target& target = Current();
    if (SessionLog* log = target.log.load()) {
        // A message without a category is filed under "default".
        const QString category = QString::fromLatin1(context.category ? context.category : "default");
        log->Note(category, QStringLiteral("%1: %2").arg(QLatin1String(LevelName(type)), message));
    }
    // Debug and info messages go only into the log, never on to the earlier handler.
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    if (QtMessageHandler previous = target.previous.load()) previous(type, context, message);
}

}  // namespace

QtMessageCapture::QtMessageCapture(SessionLog& log) {
    Current().log = &log;
    previous_ = qInstallMessageHandler(Handle);
    // previous_ is also kept in the object, so the destructor can reinstall that handler.
    Current().previous = previous_;
    // Turns on info-level messages for the program's own logging categories, so they reach the
    // handler.
    QLoggingCategory::setFilterRules(QStringLiteral("velmora.*.info=true"));
}

QtMessageCapture::~QtMessageCapture() {
    qInstallMessageHandler(previous_);
    // Once the earlier handler is back, the log pointer is cleared and the info rule is dropped by
    // setting empty filter rules.
    Current().log = nullptr;
    QLoggingCategory::setFilterRules(QString());
}

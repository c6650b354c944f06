// The main window's file buttons, the drop of a file onto "Open file", the serial and production
// number fields and the checksum label's colours.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "core/MainLogic.h"
#include "shell/RecordSearchWindow.h"
#include "shell/RecordsWindow.h"
#include "shell/TypedFieldValidator.h"
#include "shell/frmCfgFileInfo.h"
#include "shell/frmMain.h"

namespace {

// Forwards a drop of files onto the button to the core; only drops carrying a file list are taken.
class FileDropFilter : public QObject {
  public:
    // The filter is given the button as its parent in ConnectFileControls, so Qt deletes it
    // together with the button, and the callback then hands the collected paths on.
    FileDropFilter(QObject* parent, std::function<void(const QStringList&)> dropped)
        : QObject(parent), dropped_(std::move(dropped)) {}

  protected:
    // Both drag events are consumed here by returning true, so the button's own handling never
    // sees them; the enter is accepted only when the data carries URLs, which is what lets the
    // later drop happen at all.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::DragEnter) {
            auto* enter = static_cast<QDragEnterEvent*>(event);
            if (enter->mimeData()->hasUrls()) enter->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            QStringList paths;
            // Only local files are collected, so a drop of remote URLs gives an empty list and
            // ends as a consumed, unaccepted drop without calling the core.
            for (const QUrl& url : drop->mimeData()->urls())
                if (url.isLocalFile()) paths.append(url.toLocalFile());
            if (!paths.isEmpty()) {
                drop->acceptProposedAction();
                dropped_(paths);
            }
            return true;
        }
        // Every other event, such as clicks and painting, goes on to the default handling, so the
        // button keeps working normally.
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void(const QStringList&)> dropped_;
};

}  // namespace

void frmMain::ConnectFileControls() {
    // The command is a plain function pointer, which the capture-free lambdas below convert to.
    // Whether logic_ exists is checked at click time, so a click before the core is set, or after
    // it is gone, does nothing instead of dereferencing null.
    auto forward = [this](QPushButton* button, void (*command)(MainLogic&)) {
        connect(button, &QPushButton::clicked, this, [this, command] {
            if (logic_) command(*logic_);
        });
    };
    forward(cmdFileOpen, [](MainLogic& l) { l.cmdFileOpen(); });
    forward(cmdConvertChecksum, [](MainLogic& l) { l.cmdConvertChecksum(); });
    forward(CmdCopyToConfig, [](MainLogic& l) { l.CmdCopyToConfig(); });
    forward(cmdSicherung, [](MainLogic& l) { l.cmdSicherung(); });
    forward(cmdCompareFile, [](MainLogic& l) { l.cmdCompareFile(); });
    forward(cmdHistory, [](MainLogic& l) { l.cmdHistory(); });
    forward(cmdRecords, [](MainLogic& l) { l.cmdRecords(); });
    // Without a core the write reports false; otherwise the core's result is passed back.
    cfgFileInfo_->onWrite = [this](const QStringList& description) {
        return logic_ && logic_->cmdWriteConfigFile(description);
    };

    // Qt sends no drag events to a widget that does not accept drops, so without this line the
    // filter would never be reached.
    cmdFileOpen->setAcceptDrops(true);
    cmdFileOpen->installEventFilter(new FileDropFilter(cmdFileOpen, [this](const QStringList& paths) {
        if (logic_) logic_->FilesDropped(paths);
    }));

    // Typing changes the working copy; texts the core sets are handled by the core itself.
    connect(txtSerialnumber, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited fires only for user input, never for setText, so the core's own updates to
        // these fields do not come back here.
        if (logic_) logic_->txtSerialnumber_Change(text);
    });
    connect(txtProductionNumber, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (logic_) logic_->txtProductionNumber_Change(text);
    });
    // What neither field can hold is refused as it is typed, not when the write encodes it.
    ValidateConfigurationFields(this, [this] { return logic_ ? int(logic_->language.ActLanguage) : 0; });
}

// Looks the label up by object name; an unknown name or a child that is not a QLabel is silently
// ignored. Normal takes its background from the application's Button colour, not from the label's
// current palette.
void frmMain::SetControlHighlight(const QString& name, ControlHighlight highlight) {
    auto* label = findChild<QLabel*>(name);
    if (!label) return;
    QPalette palette = label->palette();
    const QPalette standard = QApplication::palette(label);
    switch (highlight) {
        case ControlHighlight::Normal:
            palette.setColor(QPalette::WindowText, Qt::black);
            palette.setColor(QPalette::Window, standard.color(QPalette::Button));
            break;
        case ControlHighlight::Warning:
            palette.setColor(QPalette::WindowText, Qt::black);
            palette.setColor(QPalette::Window, QColor(255, 128, 0));
            break;
        case ControlHighlight::Alarm:
            palette.setColor(QPalette::WindowText, Qt::yellow);
            palette.setColor(QPalette::Window, Qt::red);
            break;
    }
    // A QLabel does not paint its Window colour unless auto fill is on, so without this only the
    // text colour would change.
    label->setAutoFillBackground(true);
    label->setPalette(palette);
}

// A read-only field gets the window's background colour, so locked fields look different from
// white editable ones.
void frmMain::SetFieldEditable(const QString& name, bool editable) {
    auto* field = findChild<QLineEdit*>(name);
    if (!field) return;
    field->setReadOnly(!editable);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, editable ? QColor(Qt::white) : this->palette().color(QPalette::Window));
    field->setPalette(palette);
}

// Created on first use and kept as a child of this window; later calls reuse the same window with
// a fresh table and language.
void frmMain::ShowRecords(const RecordsTable& table) {
    if (!history_) history_ = new RecordsWindow(this);
    history_->Show(table, logic_ ? int(logic_->language.ActLanguage) : 0);
}

// Built once; when there is no core, the search callback returns an empty table.
void frmMain::ShowRecordSearch() {
    if (!recordSearch_)
        recordSearch_ = new RecordSearchWindow(
            [this](const RecordQuery& query) {
                return logic_ ? logic_->SearchRecords(query) : RecordsTable{};
            },
            this);
    // The language is set again on every show, so a change made while the window was closed is
    // picked up.
    recordSearch_->SetLanguage(logic_ ? int(logic_->language.ActLanguage) : 0);
    recordSearch_->show();
    recordSearch_->raise();
}

// Calling raise after show brings a window that is already open but covered to the front.
void frmMain::ShowCfgFileInfo() {
    cfgFileInfo_->show();
    cfgFileInfo_->raise();
}

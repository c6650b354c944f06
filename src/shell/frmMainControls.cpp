// The controls of the four tabs, the debug box and the status bar, each under its established
// object name so the core (and a test) can address it by that name.

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/MainLogic.h"
#include "core/WindowArrangement.h"
#include "lang/CaptionTable.h"
#include "shell/DipView.h"
#include "shell/ElidedLabel.h"
#include "shell/OverviewEditDelegate.h"
#include "shell/frmMain.h"

namespace {

// Sets the object name that code addressing controls by name looks up, and returns the same widget
// so creation and naming fit in one expression.
template <typename W>
W* Named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// The shared label, button and field makers below each create their widget under `parent` and name
// it through Named.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text = QString()) {
    return Named(new QLabel(text, parent), name);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text = QString()) {
    return Named(new QPushButton(text, parent), name);
}

QLineEdit* MakeField(QWidget* parent, const QString& name) { return Named(new QLineEdit(parent), name); }

// The arrow pictures beside the two transfer buttons: down for reading from the device, up for
// writing to it.
QIcon ArrowIcon(bool up, const QColor& colour) {
    // A 32 by 32 pixmap cleared to transparent, so only the arrow's shape shows.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The down arrow: a shaft from y 4 to y 16 and a head whose tip sits at (16, 30).
    const QPolygonF down{{8, 4}, {24, 4}, {24, 16}, {30, 16}, {16, 30}, {2, 16}, {8, 16}};
    QPolygonF shape = down;
    // The up arrow mirrors every point vertically as y becomes 32 minus y: the tip (16, 30) moves
    // to (16, 2) and the shaft's top edge moves from 4 to 28.
    if (up)
        for (QPointF& point : shape) point.setY(32 - point.y());
    painter.drawPolygon(shape);
    return QIcon(pixmap);
}

QToolButton* MakePicture(QWidget* parent, const QString& name, const QIcon& icon) {
    auto* picture = Named(new QToolButton(parent), name);
    picture->setIcon(icon);
    picture->setIconSize(QSize(28, 28));
    picture->setAutoRaise(true);
    // Without focus the picture button is skipped by keyboard navigation.
    picture->setFocusPolicy(Qt::NoFocus);
    return picture;
}

}  // namespace

void frmMain::BuildConfigurationTab(QWidget* page) {
    lblConfigFileHeader = MakeLabel(page, QStringLiteral("lblConfigFileHeader"));
    lblConfigFileName = MakeLabel(page, QStringLiteral("lblConfigFileName"));
    lblConfigFileInfo = MakeLabel(page, QStringLiteral("lblConfigFileInfo"));
    lblConfigFileInfo->setWordWrap(true);
    ConfigFileIDLabel = MakeLabel(page, QStringLiteral("ConfigFileIDLabel"));
    lblCRC = MakeLabel(page, QStringLiteral("lblCRC"));
    lblSerialNumberHeader = MakeLabel(page, QStringLiteral("lblSerialNumberHeader"));
    txtSerialnumber = MakeField(page, QStringLiteral("txtSerialnumber"));
    // Typing stops at ten characters.
    txtSerialnumber->setMaxLength(10);
    lblProductionNumberHeader = MakeLabel(page, QStringLiteral("lblProductionNumberHeader"));
    txtProductionNumber = MakeField(page, QStringLiteral("txtProductionNumber"));
    ValueLow = MakeLabel(page, QStringLiteral("ValueLow"));
    ValueHigh = MakeLabel(page, QStringLiteral("ValueHigh"));
    DirectAddress = MakeLabel(page, QStringLiteral("DirectAddress"));
    InternalAddress = MakeLabel(page, QStringLiteral("InternalAddress"));
    lblI = MakeLabel(page, QStringLiteral("lblI"), QStringLiteral("Inter"));
    lblD = MakeLabel(page, QStringLiteral("lblD"), QStringLiteral("Disp"));
    lblF = MakeLabel(page, QStringLiteral("lblF"), QStringLiteral("Freq"));
    // These five labels start hidden.
    for (QLabel* flag : {lblI, lblD, lblF, lblCRC, ConfigFileIDLabel}) flag->hide();
    pbxDip = Named(new DipView(page), QStringLiteral("pbxDip"));
    Label9 = MakeLabel(page, QStringLiteral("Label9"));
    Label10 = MakeLabel(page, QStringLiteral("Label10"));

    cmdRead = MakeButton(page, QStringLiteral("cmdRead"));
    // A green down arrow sits beside the read button and a red up arrow beside the write button.
    Picture1 = MakePicture(page, QStringLiteral("Picture1"), ArrowIcon(false, QColor(0x2e, 0x7d, 0x32)));
    cmdConfigWrite = MakeButton(page, QStringLiteral("cmdConfigWrite"));
    Picture2 = MakePicture(page, QStringLiteral("Picture2"), ArrowIcon(true, QColor(0xc6, 0x28, 0x28)));
    cmdFileOpen = MakeButton(page, QStringLiteral("cmdFileOpen"));
    CmdClearFileData = MakeButton(page, QStringLiteral("CmdClearFileData"));
    cmdSicherung = MakeButton(page, QStringLiteral("cmdSicherung"));
    cmdCompareFile = MakeButton(page, QStringLiteral("cmdCompareFile"));
    cmdHistory = MakeButton(page, QStringLiteral("cmdHistory"));
    cmdResetMe = MakeButton(page, QStringLiteral("cmdResetMe"), QStringLiteral("Reset"));
    cmdRedetectDevice = MakeButton(page, QStringLiteral("cmdRedetectDevice"));

    auto* file = new QGridLayout;
    file->addWidget(lblConfigFileHeader, 0, 0);
    // The file name spans columns 1 to 3 next to its header, and the info text below spans all
    // four columns.
    file->addWidget(lblConfigFileName, 0, 1, 1, 3);
    file->addWidget(lblConfigFileInfo, 1, 0, 1, 4);
    file->addWidget(ConfigFileIDLabel, 2, 0);
    file->addWidget(lblCRC, 2, 1);
    auto* flags = new QHBoxLayout;
    for (QLabel* flag : {lblI, lblD, lblF}) flags->addWidget(flag);
    flags->addStretch();
    // The three flags share row 2 with the ID and CRC labels, in columns 2 and 3.
    file->addLayout(flags, 2, 2, 1, 2);
    file->addWidget(lblSerialNumberHeader, 3, 0);
    file->addWidget(txtSerialnumber, 3, 1);
    file->addWidget(lblProductionNumberHeader, 4, 0);
    file->addWidget(txtProductionNumber, 4, 1);

    auto* values = new QHBoxLayout;
    for (QLabel* value : {ValueLow, ValueHigh, DirectAddress, InternalAddress}) values->addWidget(value);
    values->addStretch();

    // Each caption stands over its bank: the high bank starts at 10 of the picture's 18 columns.
    auto* dipCaptions = new QHBoxLayout;
    dipCaptions->setSpacing(0);
    for (QLabel* caption : {Label9, Label10})
        caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    dipCaptions->addWidget(Label9, 10);
    dipCaptions->addWidget(Label10, 8);

    auto* left = new QVBoxLayout;
    left->addLayout(file);
    left->addLayout(values);
    // The stretch pushes the captions and the DIP picture to the bottom of the left column.
    left->addStretch();
    left->addLayout(dipCaptions);
    left->addWidget(pbxDip);

    auto* buttons = new QGridLayout;
    buttons->addWidget(Picture1, 0, 0);
    buttons->addWidget(cmdRead, 0, 1);
    buttons->addWidget(Picture2, 1, 0);
    buttons->addWidget(cmdConfigWrite, 1, 1);
    // The other buttons start at row 2, under the two transfer rows, all in column 1.
    int row = 2;
    for (QPushButton* button : {cmdFileOpen, CmdClearFileData, cmdSicherung, cmdCompareFile, cmdHistory,
                                cmdResetMe, cmdRedetectDevice})
        buttons->addWidget(button, row++, 1);
    // After the seven buttons `row` is 9; that empty row takes the spare height, so the buttons
    // stay at the top.
    buttons->setRowStretch(row, 1);

    auto* layout = new QHBoxLayout(page);
    // The left column takes all the spare width, and the buttons keep their own size.
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
}

void frmMain::BuildOverviewTab(QWidget* page) {
    lstOverview = Named(new QTreeWidget(page), QStringLiteral("lstOverview"));
    // A flat list: rows carry no expand decoration.
    lstOverview->setRootIsDecorated(false);
    lstOverview->setUniformRowHeights(true);
    lstOverview->setSelectionMode(QAbstractItemView::SingleSelection);
    lstOverview->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::SelectedClicked);
    // The delegate asks the first callback whether an edit may begin, and the second gives the
    // text the row shows once the edit ends.
    lstOverview->setItemDelegate(new OverviewEditDelegate(
        [this](const QString& name, const QString& value) {
            // The working copy is not edited under a running transfer.
            return logic_ && !logic_->Busy() && logic_->overview.BeginEdit(name, value);
        },
        [this](const QString& name, const QString& typed) {
            // With no logic attached, the typed text is shown as it stands.
            if (!logic_) return typed;
            // The row shows the text EndEdit returns, not the text typed, and its mark is set
            // again to match the stored value.
            const QString shown = logic_->overview.EndEdit(name, typed).rowText;
            MarkEditedRow(name);
            return shown;
        },
        lstOverview));
    lstOverview->setIconSize(QSize(12, 12));
    lstOverview->setColumnCount(3);
    // The last column does not stretch to fill the header.
    lstOverview->header()->setStretchLastSection(false);
    // Mouse events over the rows go to the viewport rather than the tree itself, so the filter is
    // installed there and frmMain::eventFilter sees them.
    lstOverview->viewport()->installEventFilter(this);
    Label11 = MakeLabel(page, QStringLiteral("Label11"));
    // Shows "-" until a value is put in.
    lblInterpreterImage = MakeLabel(page, QStringLiteral("lblInterpreterImage"), QStringLiteral("-"));
    lblBetriebsstd = MakeLabel(page, QStringLiteral("lblBetriebsstd"));
    lblOpHours = MakeLabel(page, QStringLiteral("lblOpHours"), QStringLiteral("-"));

    auto* below = new QGridLayout;
    below->addWidget(Label11, 0, 0);
    below->addWidget(lblInterpreterImage, 0, 1);
    below->addWidget(lblBetriebsstd, 1, 0);
    below->addWidget(lblOpHours, 1, 1);
    below->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lstOverview, 1);
    layout->addLayout(below);
}

void frmMain::BuildInfosTab(QWidget* page) {
    auto* grid = new QGridLayout;
    // Only slots 1 to 7 of lblInfo are filled; slot 0 stays nullptr.
    for (int i = 1; i <= 7; ++i) {
        // Object names take the form "lblInfo(3)".
        lblInfo[i] = MakeLabel(page, QStringLiteral("lblInfo(%1)").arg(i), QStringLiteral("-"));
        lblInfo[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // LabelN slots 4 to 8 are filled; slots 0 to 3 stay nullptr.
    for (int i = 4; i <= 8; ++i) LabelN[i] = MakeLabel(page, QStringLiteral("Label%1").arg(i));
    LblInterNumber = MakeLabel(page, QStringLiteral("LblInterNumber"));
    lblInterName = MakeLabel(page, QStringLiteral("lblInterName"));
    lblInterDate = MakeLabel(page, QStringLiteral("lblInterDate"));
    txtSource = MakeField(page, QStringLiteral("txtSource"));
    // Read-only: the user can see and copy the text but not change it.
    txtSource->setReadOnly(true);
    txtSource->setText(QStringLiteral("-"));
    Picture4 = MakeLabel(page, QStringLiteral("Picture4"));
    Picture4->setPixmap(ArrowIcon(false, QColor(0x15, 0x65, 0xc0)).pixmap(28, 28));
    cmdIR = MakeButton(page, QStringLiteral("cmdIR"), QStringLiteral("Interpreter"));
    cmdInfoRead = MakeButton(page, QStringLiteral("cmdInfoRead"));

    // Captions on the left, the device's answers on the right, in the order the reads fill them.
    grid->addWidget(LabelN[4], 0, 0);
    grid->addWidget(txtSource, 0, 1);
    // Caption i sits on row i + 1 beside lblInfo[i + 1]; for example LblInterNumber, at index 4,
    // lands on row 5 beside lblInfo[5].
    const std::array<QLabel*, 7> captions{LabelN[5],      LabelN[6],    LabelN[7],   LabelN[8],
                                          LblInterNumber, lblInterName, lblInterDate};
    for (int i = 0; i < 7; ++i) {
        grid->addWidget(captions[i], i + 1, 0);
        grid->addWidget(lblInfo[i + 1], i + 1, 1);
    }
    grid->setColumnStretch(1, 1);
    // Row 8, the first row below the seven pairs, takes the spare height so the pairs stay at the
    // top.
    grid->setRowStretch(8, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Picture4, 0, Qt::AlignHCenter);
    buttons->addWidget(cmdInfoRead);
    buttons->addWidget(cmdIR);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
}

void frmMain::BuildToolsTab(QWidget* page) {
    lblOptions = MakeLabel(page, QStringLiteral("lblOptions"));
    // A bold copy of the label's own font, so size and family stay as they were.
    QFont bold = lblOptions->font();
    bold.setBold(true);
    lblOptions->setFont(bold);
    chkResetBeforeTransmit = Named(new QCheckBox(page), QStringLiteral("chkResetBeforeTransmit"));
    ChkSendNewDataOnly = Named(new QCheckBox(page), QStringLiteral("ChkSendNewDataOnly"));
    ChkEraseStringsAfterWrite = Named(new QCheckBox(page), QStringLiteral("ChkEraseStringsAfterWrite"));
    ChkLongDelay = Named(new QCheckBox(page), QStringLiteral("ChkLongDelay"));
    txtLongDelay = MakeField(page, QStringLiteral("txtLongDelay"));
    txtLongDelay->setMaximumWidth(60);
    // Whole seconds only: anything else would be changed silently on its way to the settings file.
    txtLongDelay->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), txtLongDelay));
    lblSek = MakeLabel(page, QStringLiteral("lblSek"));
    // The delay field and its unit label start hidden.
    txtLongDelay->hide();
    lblSek->hide();
    DisAutoRes = Named(new QCheckBox(page), QStringLiteral("DisAutoRes"));
    CmdSaveOptions = MakeButton(page, QStringLiteral("CmdSaveOptions"));
    CmdCopyToConfig = MakeButton(page, QStringLiteral("CmdCopyToConfig"));
    cmdSicherungFertigung_ = MakeButton(page, QStringLiteral("cmdSicherungFertigung_"));
    cmdRecords = MakeButton(page, QStringLiteral("cmdRecords"));
    cmdGenReport = MakeButton(page, QStringLiteral("cmdGenReport"));
    cmdConvertChecksum = MakeButton(page, QStringLiteral("cmdConvertChecksum"));
    Label1 = MakeLabel(page, QStringLiteral("Label1"));
    // The label takes the text WinVer holds when this tab is built.
    lblWinVer = MakeLabel(page, QStringLiteral("lblWinVer"), WinVer);
    // These labels start with English captions.
    lblComPort = MakeLabel(page, QStringLiteral("lblComPort"), CaptionEn(QStringLiteral("port.noPort")));
    lblcfid =
        MakeLabel(page, QStringLiteral("lblcfid"), CaptionEn(QStringLiteral("frmMain.lblcfid.unknown")));
    lblSprache = MakeLabel(page, QStringLiteral("lblSprache"));

    auto* longDelay = new QHBoxLayout;
    longDelay->addWidget(ChkLongDelay);
    longDelay->addWidget(txtLongDelay);
    longDelay->addWidget(lblSek);
    longDelay->addStretch();

    auto* options = new QVBoxLayout;
    options->addWidget(lblOptions);
    options->addWidget(chkResetBeforeTransmit);
    options->addWidget(ChkSendNewDataOnly);
    options->addWidget(ChkEraseStringsAfterWrite);
    options->addLayout(longDelay);
    options->addWidget(DisAutoRes);
    options->addWidget(CmdSaveOptions, 0, Qt::AlignLeft);
    options->addStretch();

    auto* info = new QGridLayout;
    info->addWidget(Label1, 0, 0);
    info->addWidget(lblWinVer, 0, 1);
    info->addWidget(lblComPort, 1, 0, 1, 2);
    info->addWidget(lblcfid, 2, 0, 1, 2);
    info->addWidget(lblSprache, 3, 0, 1, 2);
    info->setColumnStretch(1, 1);

    auto* buttons = new QVBoxLayout;
    // The tool buttons are stacked in this order; the stretch after them pushes the info grid to
    // the bottom.
    for (QPushButton* button :
         {CmdCopyToConfig, cmdSicherungFertigung_, cmdGenReport, cmdConvertChecksum, cmdRecords})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addLayout(info);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(options, 1);
    layout->addLayout(buttons);
}

void frmMain::BuildStatusBar() {
    StatusBar = Named(new QStatusBar(this), QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    for (int panel = 1; panel <= 7; ++panel) {
        // Panel 2 is an ElidedLabel, also kept as portPanel_; the other panels are plain labels,
        // and slot 0 of Panels stays nullptr.
        Panels[panel] = panel == 2
                            ? Named(portPanel_ = new ElidedLabel(StatusBar), QStringLiteral("Panels(2)"))
                            : MakeLabel(StatusBar, QStringLiteral("Panels(%1)").arg(panel));
        Panels[panel]->setFrameShape(QFrame::Panel);
        Panels[panel]->setFrameShadow(QFrame::Sunken);
        // Every panel sizes to its text; only a long port name is cut, in its middle, rather than
        // widening the window.
        if (panel == 7) Panels[panel]->setFixedWidth(TwipsToPixels(4000, logicalDpiX()));
        StatusBar->addWidget(Panels[panel]);
    }
    // The passing note takes what the panels leave and is cut first; its whole text is the tooltip.
    lblStatusMessage = MakeLabel(StatusBar, QStringLiteral("lblStatusMessage"));
    // With the horizontal policy Ignored the note can shrink below its text, and stretch 1 gives
    // it whatever width the panels leave.
    lblStatusMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar->addWidget(lblStatusMessage, 1);
    // Installs the bar as the window's status bar.
    setStatusBar(StatusBar);
}

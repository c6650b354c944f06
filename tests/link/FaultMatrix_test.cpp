// Faults on the line and in the device's answers against every operation that talks to it. Each cell
// asserts: the operation returns and the link comes to rest (no hang), the outcome it reports is the
// one that happened, and nothing is shown or stored that the device did not send or the user did not
// type.

#include <gtest/gtest.h>

#include <functional>

#include "lang/CaptionTable.h"
#include "link/PacketAccess.h"
#include "params/ParamCatalog.h"
#include "params/WriteRig.h"
#include "support/ExpectedDeviceText.h"

namespace {

enum class Op { Detect, Read, Info, Write, WriteExtended };
enum class Outcome { Success, Failure };
constexpr Outcome S = Outcome::Success;
constexpr Outcome F = Outcome::Failure;
constexpr Op kOps[] = {Op::Detect, Op::Read, Op::Info, Op::Write, Op::WriteExtended};

const char* OpName(Op op) {
    switch (op) {
        case Op::Detect:
            return "detect";
        case Op::Read:
            return "read";
        case Op::Info:
            return "information read";
        case Op::Write:
            return "parameter write";
        case Op::WriteExtended:
            return "write with extended data";
    }
    return "?";
}

// The request of each operation that a single-request fault hits, counted from 1 at its start: the
// ConfigID read of detection, a parameter read, an information text, a parameter Upload (after the
// write's detection and ConfigEnable), an interpreter Upload (after detection and EraseIL2).
quint64 TargetOffset(Op op) {
    switch (op) {
        case Op::Detect:
            return 1;
        case Op::Read:
            return 5;
        case Op::Info:
            return 3;
        case Op::Write:
            return 5;
        case Op::WriteExtended:
            return 4;
    }
    return 1;
}

constexpr int kEdited = 7;  // TransmitPower, edited to 20 before each write
const QByteArray kImage(20, 'I');

struct Fault {
    const char* name;
    // Sets the fault up; `n` is the number of the request it hits.
    std::function<void(SimRig&, quint64 n)> apply;
    Outcome expected[5];  // in the order of kOps
};

const std::vector<Fault>& Faults() {
    static const std::vector<Fault> faults = {
        {"none", [](SimRig&, quint64) {}, {S, S, S, S, S}},
        // Detection asks once: a lost answer there means no device.
        {"no answer", [](SimRig& r, quint64 n) { r.port.faults().dropAnswerTo = {n}; }, {F, S, S, S, S}},
        {"answer 450 ms late",
         [](SimRig& r, quint64 n) {
             r.port.faults().lateAnswerTo = {{n, 450}};
         },
         {S, S, S, S, S}},
        {"answer 300 ms late",
         [](SimRig& r, quint64 n) {
             r.port.faults().lateAnswerTo = {{n, 300}};
         },
         {S, S, S, S, S}},
        {"noise between frames",
         [](SimRig& r, quint64) { r.port.faults().noiseBeforeFrame = QByteArray("\x00~@1\r#", 6); },
         {S, S, S, S, S}},
        {"frame split over three reads",
         [](SimRig& r, quint64) {
             r.port.faults().splitAnswerAt = {2, 17};
         },
         {S, S, S, S, S}},
        {"two frames in one read",
         [](SimRig& r, quint64) { r.port.faults().twoFramesInOneChunk = true; },
         {S, S, S, S, S}},
        {"wrong check byte once",
         [](SimRig& r, quint64 n) { r.port.faults().corruptAnswerTo = {n}; },
         {F, S, S, S, S}},
        {"wrong check byte always",
         [](SimRig& r, quint64) { r.port.faults().corruptCheckByte = true; },
         {F, F, F, F, F}},
        {"ChkError",
         [](SimRig& r, quint64 n) {
             r.port.faults().answerTypeFor = {{n, PacketType::ChkError}};
         },
         {F, S, S, S, S}},
        {"OperationFailed",
         [](SimRig& r, quint64 n) {
             r.port.faults().answerTypeFor = {{n, PacketType::OperationFailed}};
         },
         {F, F, F, F, F}},
        {"unknown answer type 0x42",
         [](SimRig& r, quint64 n) {
             r.port.faults().answerTypeFor = {{n, 0x42}};
         },
         {F, S, S, S, S}},
        // The answer to the TransmitPower read carrying ChannelStart's index and value.
        {"answer for another index",
         [](SimRig& r, quint64 n) {
             r.port.faults().answerIndexFor = {{n, 0x2204}};
         },
         {F, S, S, S, S}},
        {"every answer repeated",
         [](SimRig& r, quint64) { r.port.faults().repeatEveryAnswer = true; },
         {S, S, S, S, S}},
        {"port lost", [](SimRig& r, quint64 n) { r.port.faults().portLostAt = n; }, {F, F, F, F, F}},
        // A transmitter of a type the catalogue does not know on the adapter since the read: at
        // Development level the write goes on, and none of the values applies to it. (Before a
        // detection, read or information read it is the device that is read; not a fault there.)
        {"device of an unknown type since the read",
         [](SimRig& r, quint64) { r.device().SetParam(ParamCatalog::ConfigID, 7); },
         {S, S, S, F, F}},
    };
    return faults;
}

QString DeviceInterpreterName(const TransmitterModel& model) {
    const int index =
        TransmitterModel::InterpreterInfoIndex(int(*model.Param(ParamCatalog::InterpreterSelect)));
    QString name;
    for (int sub = 2; sub <= 7; ++sub) {
        const auto slice = model.ObjectData(index, sub);
        if (!slice) return {};
        for (quint8 c : *slice)
            if (c != ' ' && c != 0) name.append(QChar(c));
    }
    return name;
}

struct Cell {
    WriteRig rig{3, 60};
    const Fault& fault;
    Op op;
    std::map<quint32, SimPacket::Data> storedBefore;
    bool detectedAtVerdict = false;

    Cell(const Fault& f, Op o) : fault(f), op(o) {
        // Development level writes to whatever answers; its questions are answered No, except that
        // the extended data are sent.
        rig.dialogs.defaultAnswer = MsgAnswer::No;
        rig.dialogs.onShow = [this](const ScriptedDialogs::Shown& shown) {
            if (shown.buttons == MsgButtons::YesNoCancel) rig.dialogs.answers.prepend(MsgAnswer::Yes);
            rig.clock.WaitMs(SimRig::kReadingTimeMs);
        };
        if (op == Op::Write || op == Op::WriteExtended) {
            rig.logic.shadow.ShadowValues[kEdited] = QStringLiteral("20");
            rig.logic.shadow.ParamModified[kEdited] = true;
            rig.logic.options.ChkSendNewDataOnly = true;
        }
        if (op == Op::WriteExtended) {
            rig.logic.file.strInterperterImage = kImage;
            rig.logic.file.ExtDataLocked = false;
        }
        storedBefore = rig.device().Stored().Entries();
        rig.Forget();
    }

    Outcome Run() {
        const bool swap = QByteArray(fault.name).startsWith("device of an unknown type");
        if (!swap || op == Op::Write || op == Op::WriteExtended)
            fault.apply(rig, rig.port.requestsReceived() + TargetOffset(op));
        MainLogic& logic = rig.logic;
        switch (op) {
            case Op::Detect:
                logic.shadow.DeviceConfigID = 0;
                logic.detection.DetectDevice();
                detectedAtVerdict = logic.shadow.DeviceConfigID != 0;
                break;
            case Op::Read:
                logic.cmdRead();
                break;
            case Op::Info:
                logic.cmdInfoRead();
                break;
            case Op::Write:
            case Op::WriteExtended:
                logic.cmdConfigWrite();
                break;
        }
        rig.RunUntilIdle(3600 * 1000);
        EXPECT_TRUE(logic.engine.Idle()) << "the link did not come to rest";
        // Anything still on its way arrives now; it must not change the verdict.
        rig.Run(5000);
        switch (op) {
            case Op::Detect:
                return detectedAtVerdict ? S : F;
            case Op::Read:
            case Op::Info:
                return logic.engine.Complete() ? S : F;
            case Op::Write:
            case Op::WriteExtended:
                return logic.writer.Failed() || !logic.writer.UploadQueued(kEdited) ? F : S;
        }
        return F;
    }

    void CheckNothingInvented(Outcome outcome) {
        const ShadowMemory& shadow = rig.logic.shadow;
        const TransmitterModel& device = rig.device();
        switch (op) {
            case Op::Detect:
                EXPECT_EQ(shadow.DeviceConfigID != 0, detectedAtVerdict) << "verdict and ConfigID disagree";
                if (detectedAtVerdict) {
                    EXPECT_EQ(shadow.DeviceConfigID, *device.Param(ParamCatalog::ConfigID));
                }
                EXPECT_EQ(
                    rig.dialogs.Texts().contains(CaptionEn(QStringLiteral("msg.deviceNotDetected.text"))),
                    !detectedAtVerdict && rig.logic.portState.ZRTPortFound);
                break;
            case Op::Read:
                for (int n = 0; n <= 62; ++n) {
                    const QString& shown = shadow.ShadowValues[n];
                    if (!shown.isEmpty()) {
                        EXPECT_EQ(shown, ExpectedDeviceText(device, n))
                            << ParamCatalog::At(n).Name.toStdString();
                    }
                    if (outcome == S && shadow.ParamForDevice[n]) {
                        EXPECT_FALSE(shown.isEmpty()) << ParamCatalog::At(n).Name.toStdString();
                    }
                }
                if (outcome == S) {
                    EXPECT_EQ(rig.logic.info.InterpreterName, DeviceInterpreterName(device));
                }
                break;
            case Op::Info: {
                for (int slot = 1; slot <= 3; ++slot) {
                    const QString shown = rig.view.texts.value(QStringLiteral("lblInfo(%1)").arg(slot));
                    const QString held = QString::fromLatin1(device.InfoText(0x1001 + slot));
                    if (outcome == S) {
                        EXPECT_EQ(shown, held) << slot;
                    } else if (shown != QLatin1String("-")) {
                        EXPECT_TRUE(held.startsWith(shown)) << slot;
                    }
                }
                const QString name = rig.view.texts.value(QStringLiteral("lblInfo(6)"));
                if (outcome == S) {
                    EXPECT_EQ(name, DeviceInterpreterName(device));
                }
                if (outcome == S) {
                    EXPECT_EQ(rig.view.texts.value(QStringLiteral("lblInfo(5)")),
                              QString::number(*device.Param(ParamCatalog::InterpreterSelect)));
                }
                break;
            }
            case Op::Write:
            case Op::WriteExtended: {
                // Every stored object is the device's own, or the value the user typed.
                const TransmitterDictionary& stored = device.Stored();
                const ParamDef& edited = ParamCatalog::At(kEdited);
                const quint32 editedKey = quint32(edited.HexAdd) << 8 | quint32(edited.SubAdd);
                for (const auto& [key, data] : stored.Entries()) {
                    if (key == editedKey || key == (0x2000u << 8)) continue;  // the edit; the swap's ConfigID
                    const auto before = storedBefore.find(key);
                    ASSERT_NE(before, storedBefore.end()) << std::hex << key;
                    EXPECT_EQ(data, before->second) << std::hex << key;
                }
                const qint64 power = *device.Param(kEdited);
                if (outcome == S) {
                    EXPECT_EQ(power, 20);
                }
                if (op == Op::WriteExtended && outcome == S) {
                    EXPECT_EQ(device.InterpreterArea().Collect(0x6000, 4), kImage);
                }
                // A failed write says so.
                if (outcome == F) {
                    QStringList titles;
                    for (const auto& shown : rig.dialogs.shown) titles.append(shown.title);
                    const QStringList failureTitles{CaptionEn(QStringLiteral("msg.write.failed.title")),
                                                    CaptionEn(QStringLiteral("msg.portLost.title")),
                                                    CaptionEn(QStringLiteral("msg.deviceNotDetected.title")),
                                                    CaptionEn(QStringLiteral("msg.backup.title"))};
                    EXPECT_TRUE(std::any_of(failureTitles.cbegin(), failureTitles.cend(),
                                            [&](const QString& t) { return titles.contains(t); }))
                        << titles.join(QStringLiteral(" | ")).toStdString();
                }
                break;
            }
        }
        const int portLostMessages =
            int(std::count_if(rig.dialogs.shown.cbegin(), rig.dialogs.shown.cend(), [](const auto& s) {
                return s.title == CaptionEn(QStringLiteral("msg.portLost.title"));
            }));
        EXPECT_EQ(portLostMessages, QByteArray(fault.name) == "port lost" ? 1 : 0);
    }
};

TEST(FaultMatrix, EveryOperationReportsWhatHappenedAndStoresOnlyWhatTheDeviceSent) {
    for (const Fault& fault : Faults()) {
        for (std::size_t k = 0; k < std::size(kOps); ++k) {
            const Op op = kOps[k];
            SCOPED_TRACE(std::string(fault.name) + " / " + OpName(op));
            Cell cell(fault, op);
            const Outcome outcome = cell.Run();
            EXPECT_EQ(outcome, fault.expected[k]);
            cell.CheckNothingInvented(outcome);
        }
    }
}

}  // namespace

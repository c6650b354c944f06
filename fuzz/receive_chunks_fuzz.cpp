// The receive path through the core, fed by the input: requests the pump sends, time passing, and
// received bytes. Two cores see the same story; one gets every delivery in one chunk, the other in
// chunks the input chooses. What they store must not depend on where the line cut the bytes.
#include <algorithm>
#include <vector>

#include "FuzzInput.h"
#include "QuietCore.h"
#include "link/FrameCodec.h"
#include "link/LinkConstants.h"
#include "link/PacketAccess.h"
#include "params/ParamCatalog.h"

namespace {

enum Op { kRequest, kTime, kRawBytes, kFrame, kOpCount };

// Everything the receive side may change, as one text, so two cores compare in one step.
QString Snapshot(QuietCore& core) {
    const MainLogic& l = core.logic;
    QStringList s;
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast; ++n) {
        s << QStringLiteral("%1 dev=%2 work=%3 rx=%4 for=%5 en=%6")
                 .arg(n)
                 .arg(l.shadow.DeviceValues[n], l.shadow.ShadowValues[n])
                 .arg(l.shadow.ParamReceived[n])
                 .arg(l.shadow.ParamForDevice[n])
                 .arg(l.shadow.ParamEnabled[n]);
    }
    s << QStringLiteral("ids %1 %2 arrived=%3")
             .arg(l.shadow.DeviceConfigID)
             .arg(l.shadow.DataConfigID)
             .arg(l.shadow.ParamAnswerArrived);
    for (const QString& t : l.info.InfoText) s << QStringLiteral("info ") + t;
    s << QStringLiteral("interpreter %1 %2 %3 %4 %5 %6 notfound=%7")
             .arg(l.info.InterpreterNumber)
             .arg(l.info.InterpreterName, l.info.InterpreterDateText, l.info.InterpreterTimeText,
                  l.info.ActualInterpreterName, l.info.ActualInterpreterDate)
             .arg(l.info.DeviceNotFound);
    for (const char* name :
         {"txtSource", "lblInfo(1)", "lblInfo(2)", "lblInfo(3)", "lblInfo(4)", "lblInfo(5)", "lblInfo(6)",
          "lblInfo(7)", "lblOpHours", "lblcfid", "ConfigFileIDLabel"})
        s << QString::fromLatin1(name) + QLatin1Char('=') + l.controls().Text(QString::fromLatin1(name));
    const TransferEngine& t = l.engine;
    s << QStringLiteral("transfer rx=%1 wait=%2 tx=%3 queue=%4 active=%5 timeout=%6 refused=%7")
             .arg(t.ReceiveBufferSize())
             .arg(t.TimeoutCounter())
             .arg(QString::fromLatin1(t.LastPacket().toHex()))
             .arg(t.QueuedBytes())
             .arg(t.Running())
             .arg(t.TimeoutOccurred())
             .arg(t.RefusedRequests().size());
    s << QStringLiteral("matching open=%1 tries=%2 retry=%3 refused=%4 missing=%5/%6 stray=%7")
             .arg(t.RequestOpen())
             .arg(t.TryCount())
             .arg(t.RetryPending())
             .arg(t.RefusedCount())
             .arg(t.MissingRequests().size())
             .arg(t.MissingCount())
             .arg(t.StrayCount());
    s << QStringLiteral("sent %1 messages %2").arg(core.port.written.size()).arg(core.dialogs.shown.size());
    return s.join(QLatin1Char('\n'));
}

void Compare(QuietCore& whole, QuietCore& chunked) {
    const QString a = Snapshot(whole);
    const QString b = Snapshot(chunked);
    if (a == b) return;
    const QStringList la = a.split(QLatin1Char('\n')), lb = b.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::min(la.size(), lb.size()); ++i)
        if (la[i] != lb[i])
            fprintf(stderr, "one chunk: %s\nin chunks: %s\n", qPrintable(la[i]), qPrintable(lb[i]));
    FUZZ_CHECK(a == b, "the stored state depends on how the bytes were chunked");
}

// The bytes of one delivery, and where the line cuts them (the input picks up to seven cuts).
void Deliver(FuzzInput& in, const QByteArray& bytes, QuietCore& whole, QuietCore& chunked) {
    std::vector<qsizetype> cuts;
    for (int i = in.Byte() % 8; i > 0; --i) cuts.push_back(in.Byte() % (bytes.size() + 1));
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(bytes.size());

    whole.logic.engine.ReceiveData(bytes);
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        chunked.logic.engine.ReceiveData(bytes.mid(from, cut - from));
        from = cut;
    }
    Compare(whole, chunked);
    // Whatever the line sends, the receive buffer holds at most one unfinished frame and the lists fed
    // by traffic stay within their limit.
    const TransferEngine& t = whole.logic.engine;
    FUZZ_CHECK(t.ReceiveBufferSize() < Link::kFrameLength, "receive buffer grew to %d",
               int(t.ReceiveBufferSize()));
    FUZZ_CHECK(t.RefusedRequests().size() <= TransferEngine::kMaxListed &&
                   t.MissingRequests().size() <= TransferEngine::kMaxListed,
               "%d refused, %d missing listed", int(t.RefusedRequests().size()),
               int(t.MissingRequests().size()));
}

// An answer frame from 8 packet bytes; the flags damage it the ways a line does.
QByteArray AnswerFrame(FuzzInput& in) {
    const QByteArray packet = in.Bytes(Link::kPacketLength).leftJustified(Link::kPacketLength, '\0');
    const int flags = in.Byte();
    QByteArray frame = EncodeFrame(packet);
    if (flags & 1) frame[17] = frame[17] == '0' ? '1' : '0';  // wrong check byte
    if (flags & 2) frame = frame.toLower();
    return in.Bytes(flags >> 4) + frame;  // noise before the "@"
}

void Setup(QuietCore& core, int level, bool refresh) {
    MainLogic& l = core.logic;
    l.level.blnAuthLevel = static_cast<qint16>(level);
    l.InitParamTables();
    // The automatic reset waits inside the receive call; its timing is not what is fuzzed here.
    l.options.DisAutoRes = true;
    l.options.check01 = true;
    l.shadow.RefreshShadowFromDevice = refresh;
    // Nothing arrives during the pause after a transfer (the input delivers between waits): skip it.
    l.progress.ClosingPauseSeconds = 0;
    l.StartMainTimer();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int header = in.Byte();
    const int level = (header & 3) == 0 ? 10 : (header & 3) == 1 ? 50 : 60;
    const bool refresh = (header & 4) != 0;
    // An interpreter other than the first is asked for at 0x7100 upward.
    const int infoIndex = (header & 8) != 0 ? DeviceInfo::InfoIndexFor(2 + (header >> 4)) : 0;

    QuietCore whole, chunked;
    Setup(whole, level, refresh);
    Setup(chunked, level, refresh);
    whole.logic.info.InfoIndex = chunked.logic.info.InfoIndex = infoIndex;

    while (!in.AtEnd()) {
        switch (in.Byte() % kOpCount) {
            case kRequest: {
                const int type = in.Byte();
                const int index = in.Word();
                const int sub = in.Byte();
                for (QuietCore* core : {&whole, &chunked}) {
                    core->logic.engine.SendPacket(type, index, sub);
                    core->logic.engine.Start();
                }
                break;
            }
            case kTime: {
                const int ms = in.Byte() * 4;
                whole.clock.WaitMs(ms);
                chunked.clock.WaitMs(ms);
                break;
            }
            case kRawBytes:
                Deliver(in, in.Bytes(in.Byte()), whole, chunked);
                break;
            case kFrame:
                Deliver(in, AnswerFrame(in), whole, chunked);
                break;
        }
    }
    // Time alone cannot tell the two apart, but what the deliveries left may show only after a wait.
    Compare(whole, chunked);
    return 0;
}

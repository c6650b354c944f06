/*
 * Queues extended-data images as Upload packets while the transfer pump is held, then starts the
 * pump on the whole block. Each write follows the same order: BeginQueueing records whether the
 * pump was running and holds it, packets are queued with consecutive index/subindex addresses,
 * AfterPacket lets events run every kPacketsPerEventRound packets, and StartSending resets the
 * device if asked and configured, then starts the pump. The engine's progress counters grow by the
 * bytes queued so that the display can follow the transfer.
 */
#include "params/ExtDataWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "lang/CaptionTable.h"
#include "link/LinkConstants.h"
#include "params/ValueEncoders.h"

namespace {
// Subindices per packet index for the display table; every other data block rolls over to the next
// index after 256.
constexpr int kDisplayTableSubs = 10;
constexpr int kBlockSubs = 256;
}  // namespace

ExtDataWriter::ExtDataWriter(TransferEngine& engine, DeviceEvents& events, const LanguageState& language,
                             const LoadedFile& file)
    : engine_(engine), events_(events), language_(language), file_(file) {}

// The decimal digits of base are read as hex digits: 4200 becomes the text "4200", which parses as
// 0x4200 (16896).
int ExtDataWriter::BaseIndex(int base) { return QString::number(base).toInt(nullptr, 16); }

QString ExtDataWriter::BlockName(int index) {
    struct Range {
        int first;
        const char* name;
    };
    // Ascending; each block reaches up to the next one's first index.
    static constexpr Range kRanges[] = {
        {0x4000, "TEXTINDICES"},   {0x4010, "TEXTS"},    {0x4100, "PICTUREINDICES"}, {0x4110, "PICTURES"},
        {0x4200, "DISPLAY_TABLE"}, {0x4300, "DEFAULTS"}, {0x5000, "FREQTAB"},        {0x5001, nullptr},
        {0x6000, "INTERPRETER"},   {0x7100, nullptr},
    };
    // The last range whose first index is not above index wins, and a nullptr entry ends the block
    // before it. Example: 0x4150 passes 0x4000, 0x4010, 0x4100 and 0x4110, so it is PICTURES.
    // 0x5001..0x5FFF, 0x7100 and up, and anything below 0x4000 give an empty name.
    const char* found = nullptr;
    for (const Range& r : kRanges)
        if (index >= r.first) found = r.name;
    return found ? QString::fromLatin1(found) : QString();
}

void ExtDataWriter::BeginQueueing(bool showProgress) {
    // Remembered so that StartSending can give the pump back when nothing gets queued.
    pumpWasActive_ = engine_.Running();
    engine_.Hold();
    if (!showProgress) return;
    engine_.Progress().lblText2 = Caption(QStringLiteral("progress.preparing"), language_.ActLanguage);
    events_.ProgressChanged();
}

void ExtDataWriter::AfterPacket(qsizetype queued, bool showProgress) {
    // Keeps the window alive while a large image is queued; the pump is held, so nothing leaves.
    if (queued % kPacketsPerEventRound != 0) return;
    if (showProgress) events_.ProgressChanged();
    engine_.Time().WaitMs(1);
}

void ExtDataWriter::StartSending(qsizetype queued, bool showProgress, bool resetFirst) {
    // An empty queue starts no transfer of its own; it only restarts a pump that was running
    // before the hold.
    if (queued == 0) {
        if (pumpWasActive_) engine_.Start();
        return;
    }
    if (showProgress) {
        engine_.Progress().lblText2 = Caption(QStringLiteral("progress.sending"), language_.ActLanguage);
        engine_.Progress().blnInitProgressBar = true;
        events_.ProgressChanged();
    }
    if (resetFirst && engine_.TransferOptions().chkResetBeforeTransmit) engine_.ResetDevice();
    engine_.Start();
}

qsizetype ExtDataWriter::QueueInterpreter(const QByteArray& image, bool showProgress) {
    engine_.SendPacket(PacketType::EraseIL2, 0, 0);
    // The erase packet counts as the first queued one.
    qsizetype queued = 1;
    int k = 0, s = 0;
    // Four bytes per packet, subindex 0..255 and then the next index: the 257th data packet goes
    // to 0x6001 subindex 0. A last piece shorter than four bytes is sent as a shorter packet.
    for (qsizetype p = 0; p < image.size(); p += 4) {
        engine_.SendPacket(PacketType::Upload, kInterpreterIndex + k, s, image.mid(p, 4));
        if (++s > 255) {
            ++k;
            s = 0;
        }
        engine_.Progress().OverallSentLength += 4;
        AfterPacket(++queued, showProgress);
    }
    return queued;
}

void ExtDataWriter::WriteInterpreterImage(const QByteArray& image) {
    BeginQueueing(true);
    const qsizetype queued = QueueInterpreter(image, true);
    engine_.Progress().packetlength = 4;
    StartSending(queued, true, false);
}

void ExtDataWriter::WriteDataBlock(const QByteArray& image, int base, int unit) {
    BeginQueueing(true);
    const int index = BaseIndex(base);
    const int subs = base == kDisplayTableBase ? kDisplayTableSubs : kBlockSubs;
    qsizetype queued = 0;
    int k = 0, s = 0;
    for (qsizetype p = 0; p < image.size(); p += unit) {
        engine_.SendPacket(PacketType::Upload, index + k, s, image.mid(p, unit));
        // For the display table the 11th packet goes to index+1 subindex 0; for other blocks the
        // 257th does.
        if (++s >= subs) {
            ++k;
            s = 0;
        }
        engine_.Progress().OverallSentLength += unit;
        AfterPacket(++queued, true);
    }
    if (queued == 0) {
        StartSending(0, true, true);
        return;
    }
    engine_.Progress().packetlength = unit;
    engine_.Progress().lblText = Caption(QStringLiteral("progress.transfer"), language_.ActLanguage);
    StartSending(queued, true, true);
}

void ExtDataWriter::WriteFreqTable() {
    BeginQueueing(true);
    qsizetype queued = 0;
    for (int i = 0; i < int(file_.FreqTable.size()); ++i) {
        const qint32 entry = file_.FreqTable[static_cast<std::size_t>(i)];
        // The first zero entry ends the table; entries after it are never sent, even when they are
        // non-zero.
        if (entry == 0) break;
        engine_.SendPacket(PacketType::Upload, kFrequencyIndex, i, ValToLong(double(entry)));
        engine_.Progress().OverallSentLength += 4;
        ++queued;
    }
    // The end mark is sent as a subindex without data and is queued even for an empty table.
    engine_.SendPacket(PacketType::Upload, kFrequencyIndex, kFrequencyEndMark);
    ++queued;
    engine_.Progress().lblText = Caption(QStringLiteral("progress.transfer"), language_.ActLanguage);
    StartSending(queued, true, true);
}

bool ExtDataWriter::WriteInterpreterFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray image = file.readAll();
    // An empty file or a read error returns before BeginQueueing, so the pump is neither held nor
    // restarted.
    if (image.isEmpty() || file.error() != QFileDevice::NoError) return false;
    BeginQueueing(false);
    const qsizetype queued = QueueInterpreter(image, false);
    // Sent without progress texts and without the reset before transmitting.
    StartSending(queued, false, false);
    return true;
}

QString ExtDataWriter::InterpreterTestFilePath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("xtest.bin"));
}

void ExtDataWriter::cmd_int_write() { WriteInterpreterFile(InterpreterTestFilePath()); }

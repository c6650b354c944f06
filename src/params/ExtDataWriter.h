#pragma once

#include <QByteArray>
#include <QString>

#include "lang/LanguageState.h"
#include "link/TransferEngine.h"
#include "params/DeviceEvents.h"
#include "params/LoadedFile.h"

// Turns the extended data of a loaded file (interpreter image, display data, frequency table) into
// streams of "Upload" packets with consecutive addresses and starts the pump on each. The pump is
// held while a block is queued, so no packet of a block leaves before the block is complete; the
// caller waits for the transfer to end before it queues the next block.
class ExtDataWriter {
  public:
    // Display-data base addresses as the block writer takes them: decimal digits read as hex digits.
    static constexpr int kTextIndicesBase = 4000;
    static constexpr int kTextsBase = 4010;
    static constexpr int kPictureIndicesBase = 4100;
    static constexpr int kPicturesBase = 4110;
    static constexpr int kDisplayTableBase = 4200;
    static constexpr int kDefaultsBase = 4300;
    static constexpr int kInterpreterIndex = 0x6000;
    static constexpr int kFrequencyIndex = 0x5000;
    static constexpr int kFrequencyEndMark = 255;
    // How many packets are queued between two rounds of event processing.
    static constexpr int kPacketsPerEventRound = 1024;

    ExtDataWriter(TransferEngine& engine, DeviceEvents& events, const LanguageState& language,
                  const LoadedFile& file);

    void WriteInterpreterImage(const QByteArray& image);
    // `unit` bytes per packet (1, 2 or 4); the display table uses 10 subindices per index, every
    // other block 256. The whole image is sent, its last byte included.
    void WriteDataBlock(const QByteArray& image, int base, int unit);
    // The loaded file's frequency table up to its first 0 entry, then the end mark.
    void WriteFreqTable();
    // Sends the file's bytes as interpreter image; a missing, unreadable or empty file sends nothing.
    // Returns whether anything was queued.
    bool WriteInterpreterFile(const QString& path);
    // The developer button "Write interpreter": "xtest.bin" in the program's folder.
    void cmd_int_write();
    static QString InterpreterTestFilePath();

    // Packet index of a display-data base (4000 -> 0x4000).
    static int BaseIndex(int base);
    // The block an extended-data address belongs to, named as the file's section ("TEXTS", ...), or
    // "" for an address outside the extended data.
    static QString BlockName(int index);

  private:
    // Queues EraseIL2 and the image; returns the number of packets queued.
    qsizetype QueueInterpreter(const QByteArray& image, bool showProgress);
    void BeginQueueing(bool showProgress);
    void AfterPacket(qsizetype queued, bool showProgress);
    // Starts the pump on what was queued (or gives it back to a transfer that was running).
    void StartSending(qsizetype queued, bool showProgress, bool resetFirst);

    TransferEngine& engine_;
    DeviceEvents& events_;
    const LanguageState& language_;
    const LoadedFile& file_;
    bool pumpWasActive_ = false;
};

#pragma once

#include <QByteArray>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "sim/SimDataArea.h"
#include "sim/SimInterpreterInfo.h"
#include "sim/SimPacket.h"
#include "sim/TransmitterDictionary.h"

// Our model of a transmitter behind the programming adapter: it takes request packets and gives
// the answer packet, one answer per request. No clock: when answers travel is the ports' business.
//
// Objects it answers DownloadRequest for: the configuration parameters of its type (stored, i.e.
// flashed, values), the information texts 0x1001..0x1004 (4 characters per subindex), the operating
// time 0x1101, and the interpreter information at 0x6000 (interpreter 1) and 0x7100 + n - 2 (image n).
// Upload writes parameters (only after ConfigEnable, held pending until FlashConfig) or extended data.
class TransmitterModel {
  public:
    using Data = SimPacket::Data;

    static constexpr int kLongText = 0x1001;
    static constexpr int kOperatingTime = 0x1101;
    static constexpr int kParamFirst = 0x2000;
    static constexpr int kParamLast = 0x2FFF;
    static constexpr int kDisplayFirst = 0x4000;
    static constexpr int kDisplayLast = 0x43FF;
    static constexpr int kFrequencyTable = 0x5000;
    static constexpr int kFrequencyEndMark = 255;
    static constexpr int kInterpreterFirst = 0x6000;
    static constexpr int kInterpreterLast = 0x70FF;  // the image information objects start at 0x7100
    static constexpr int kImageInfoBase = 0x7100;
    static constexpr int kLongTextSlices = 65;

    explicit TransmitterModel(int configId = 3);

    int ConfigId() const { return stored_.ConfigId(); }

    // A request frame in, the answer frame out. A wrong check byte gets ChkError and is not acted
    // on; a frame that is not 20 characters of "@", hex digits and CR gets ChkError too.
    QByteArray HandleFrame(const QByteArray& frame);
    // A request packet in (logged), the answer packet out.
    SimPacket HandlePacket(const SimPacket& request);
    // Logs a request that reached the device without being acted on (a forced answer).
    void Record(const SimPacket& request);

    // What a power cycle does: unflashed values and the configuration enable are gone.
    void Reset();

    // --- the packet log: every request received, in order
    void setLogEnabled(bool on) { logEnabled_ = on; }
    bool logEnabled() const { return logEnabled_; }
    std::vector<QByteArray> PacketLog() const;  // 8-byte packets
    std::size_t LogSize() const { return log_.size(); }
    QByteArray LoggedPacket(std::size_t i) const;
    void ClearLog() { log_.clear(); }
    // Called with every request as it arrives, before it is answered (tests watch the order of
    // events around a request).
    void setRequestObserver(std::function<void(const QByteArray& packet)> observer) {
        observer_ = std::move(observer);
    }
    // Counted whether or not the log is on; frames that could not be decoded count under none.
    quint64 RequestCount() const { return requests_; }
    quint64 RequestCount(quint8 type) const { return perType_[type]; }

    // --- state for inspection
    const TransmitterDictionary& Stored() const { return stored_; }
    TransmitterDictionary& Stored() { return stored_; }
    const std::map<quint32, Data>& Pending() const { return pending_; }
    bool ConfigEnabled() const { return configEnabled_; }
    const SimDataArea& DisplayArea() const { return display_; }
    const SimDataArea& InterpreterArea() const { return interpreter_; }
    // Frequency table entries from subindex 0 up to the first one not received.
    std::vector<qint32> FrequencyTable() const;
    bool FrequencyTableEnded() const { return frequencyEnded_; }
    quint64 EraseCount() const { return erases_; }

    // --- objects
    bool HasObject(int index, int sub) const { return ObjectData(index, sub).has_value(); }
    // The data a DownloadRequest for this object answers with.
    std::optional<Data> ObjectData(int index, int sub) const;
    // Every object a DownloadRequest answers, in index/subindex order.
    std::vector<std::pair<int, int>> Objects() const;

    // Writes into the stored dictionary (creating the object), ahead of any other object there.
    void SetObject(int index, int sub, const Data& data);
    // Afterwards the object answers OperationFailed, whatever it was.
    void RemoveObject(int index, int sub);
    // Entry `nr`'s stored value in device form (see TransmitterDictionary).
    void SetParam(int nr, qint64 value) { stored_.SetParam(nr, value); }
    std::optional<qint64> Param(int nr) const { return stored_.Param(nr); }

    // Texts 0x1001..0x1004; a text longer than the object grows it by the slices it needs.
    void SetInfoText(int index, const QByteArray& text);
    QByteArray InfoText(int index) const;
    void SetOperatingTime(int hours, int minutes, int seconds);
    void SetInterpreterInfo(int imageNumber, const SimInterpreterInfo& info);
    void RemoveInterpreterInfo(int imageNumber) { interpreterInfo_.erase(imageNumber); }
    // 0x6000 for interpreter 1, 0x7100 + n - 2 for image n >= 2; 0 for none.
    static int InterpreterInfoIndex(int imageNumber);

  private:
    struct TextObject {
        QByteArray text;
        int slices = 0;
    };

    SimPacket Answer(const SimPacket& request);
    bool Upload(const SimPacket& request);
    void Flash();
    std::optional<Data> InterpreterInfoData(int imageNumber, int sub) const;

    TransmitterDictionary stored_;
    std::map<quint32, Data> pending_;
    std::set<quint32> removed_;
    bool configEnabled_ = false;

    std::map<int, TextObject> texts_;
    Data operatingTime_{};
    std::map<int, SimInterpreterInfo> interpreterInfo_;

    SimDataArea display_{kDisplayFirst, kDisplayLast};
    SimDataArea frequency_{kFrequencyTable, kFrequencyTable};
    SimDataArea interpreter_{kInterpreterFirst, kInterpreterLast};
    bool frequencyEnded_ = false;
    quint64 erases_ = 0;

    bool logEnabled_ = true;
    std::vector<std::array<char, 8>> log_;
    std::function<void(const QByteArray&)> observer_;
    quint64 requests_ = 0;
    std::array<quint64, 256> perType_{};
};

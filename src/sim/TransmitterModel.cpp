/*
 * Models the transmitter's request handling. HandleFrame decodes a frame and answers check errors
 * itself. HandlePacket logs the request, and Answer dispatches on its type. Parameter writes wait
 * in pending_ after ConfigEnable and reach the stored dictionary only on FlashConfig, while ReInit
 * or Reset discards them. Other uploads land directly in the display, frequency-table or
 * interpreter areas. Reads combine the stored dictionary with text objects, operating time and
 * interpreter-image info, and removed_ can hide any of them.
 */
#include "sim/TransmitterModel.h"

#include <algorithm>
#include <cstring>

#include "link/LinkConstants.h"
#include "sim/SimFrameCodec.h"

namespace {

constexpr int kFirstText = 0x1001;
constexpr int kLastText = 0x1004;
constexpr int kInterpreterInfoSubs = 8;
constexpr int kInterpreterNameLength = 24;

// Room each text object has on a fresh transmitter, in 4-character slices.
int DefaultSlices(int index) {
    switch (index) {
        case 0x1001:
            return TransmitterModel::kLongTextSlices;
        case 0x1002:
            return 2;
        case 0x1003:
            return 5;
        default:
            return 4;
    }
}

}  // namespace

// Only the type name in 0x1004 and the dictionary depend on configId. The other texts, the
// operating time and both interpreter images are the same for every model.
TransmitterModel::TransmitterModel(int configId) : stored_(configId) {
    SetInfoText(0x1001,
                QByteArrayLiteral("Velmora handheld transmitter, radio module 433 MHz, 67 channels. "
                                  "Firmware 03.12.07 built from the factory image for crane and hoist "
                                  "control; bootloader 1.4; calibration done in production."));
    SetInfoText(0x1002, QByteArrayLiteral("HW 2.1"));
    SetInfoText(0x1003, QByteArrayLiteral("FW 03.12.07"));
    SetInfoText(0x1004, QByteArrayLiteral("VT-") + QByteArray::number(configId) + " Handheld");
    SetOperatingTime(1234, 5, 9);
    SetInterpreterInfo(1, SimInterpreterInfo{36, 25, 14, 7, 3, 2021, QByteArrayLiteral("Crane Control Std")});
    SetInterpreterInfo(2, SimInterpreterInfo{0, 5, 9, 30, 11, 2022, QByteArrayLiteral("Hoist Dual Speed")});
}

// An undecodable frame is counted but neither logged nor counted by type, and it gets ChkError
// with index and sub set to zero. A frame with a wrong check byte is logged and gets ChkError
// addressed like the request.
QByteArray TransmitterModel::HandleFrame(const QByteArray& frame) {
    const auto decoded = SimFrameCodec::Decode(frame);
    if (!decoded) {
        ++requests_;
        return SimFrameCodec::Encode(SimPacket{PacketType::ChkError}.ToBytes());
    }
    const SimPacket request = SimPacket::FromBytes(decoded->packet);
    if (!decoded->checkOk) {
        Record(request);
        return SimFrameCodec::Encode(request.AnswerOf(PacketType::ChkError).ToBytes());
    }
    return SimFrameCodec::Encode(HandlePacket(request).ToBytes());
}

SimPacket TransmitterModel::HandlePacket(const SimPacket& request) {
    Record(request);
    return Answer(request);
}

// The counters always advance. The eight bytes are built only when an observer or the log needs
// them, and the observer gets them even while logging is off.
void TransmitterModel::Record(const SimPacket& request) {
    ++requests_;
    ++perType_[request.type];
    if (!observer_ && !logEnabled_) return;  // a million-packet run keeps neither
    const QByteArray bytes = request.ToBytes();
    if (observer_) observer_(bytes);
    if (!logEnabled_) return;
    std::array<char, 8> entry;
    std::memcpy(entry.data(), bytes.constData(), entry.size());
    log_.push_back(entry);
}

// Every request gets an answer. Types not listed here get UnknownResponse with zero data.
SimPacket TransmitterModel::Answer(const SimPacket& request) {
    switch (request.type) {
        case PacketType::EchoRequest:
            return request.AnswerOf(PacketType::EchoResponse, request.data);
        case PacketType::DownloadRequest:
            if (const auto data = ObjectData(request.index, request.sub))
                return request.AnswerOf(PacketType::DownloadResponse, *data);
            return request.AnswerOf(PacketType::OperationFailed);
        case PacketType::Upload:
            if (Upload(request)) return request.AnswerOf(PacketType::UploadComplete, request.data);
            return request.AnswerOf(PacketType::OperationFailed);
        case PacketType::FlashConfig:
            Flash();
            return request.AnswerOf(PacketType::FlashConfigComplete);
        case PacketType::EraseIL2:
            // Only the interpreter store is emptied. The image info returned by ObjectData stays
            // as it was.
            interpreter_.Clear();
            ++erases_;
            return request.AnswerOf(PacketType::EraseIL2Complete);
        case PacketType::ConfigEnable:
            // There is no completion code of its own; the device acknowledges it like a write.
            configEnabled_ = true;
            return request.AnswerOf(PacketType::UploadComplete);
        case PacketType::Calibration:
            return request.AnswerOf(PacketType::CalibrationComplete);
        case PacketType::ReInit:
            pending_.clear();
            configEnabled_ = false;
            return request.AnswerOf(PacketType::ReInitComplete);
        case PacketType::InitDefault:
            return request.AnswerOf(PacketType::InitDefaultComplete);
        default:
            return request.AnswerOf(PacketType::UnknownResponse);
    }
}

bool TransmitterModel::Upload(const SimPacket& request) {
    const int index = request.index;
    if (index >= kParamFirst && index <= kParamLast) {
        // A parameter write needs ConfigEnable first and an object the stored dictionary already
        // has. It waits in pending_, so a download still reads the stored value until FlashConfig.
        if (!configEnabled_ || !stored_.Contains(index, request.sub)) return false;
        pending_[TransmitterDictionary::Key(index, request.sub)] = request.data;
        return true;
    }
    if (display_.Covers(index)) {
        display_.Write(index, request.sub, request.data);
        return true;
    }
    if (index == kFrequencyTable) {
        // The end mark only sets frequencyEnded_. Subs 0 to 85 hold entries, and writing sub 0
        // clears the flag without removing higher entries already written.
        if (request.sub == kFrequencyEndMark) {
            frequencyEnded_ = true;
            return true;
        }
        if (request.sub > 85) return false;
        if (request.sub == 0) frequencyEnded_ = false;  // a new table begins
        frequency_.Write(index, request.sub, request.data);
        return true;
    }
    if (interpreter_.Covers(index)) {
        interpreter_.Write(index, request.sub, request.data);
        return true;
    }
    return false;
}

// Pending values reach the store in key order, and config mode ends, so the next parameter write
// needs a new ConfigEnable.
void TransmitterModel::Flash() {
    for (const auto& [key, data] : pending_)
        stored_.Write(TransmitterDictionary::IndexOf(key), TransmitterDictionary::SubOf(key), data);
    pending_.clear();
    configEnabled_ = false;
}

// Only pending writes and config mode are lost. Flashed values, texts, display, frequency and
// interpreter data stay.
void TransmitterModel::Reset() {
    pending_.clear();
    configEnabled_ = false;
}

std::vector<QByteArray> TransmitterModel::PacketLog() const {
    std::vector<QByteArray> list;
    list.reserve(log_.size());
    for (const auto& entry : log_) list.emplace_back(entry.data(), static_cast<qsizetype>(entry.size()));
    return list;
}

// An index past the end gives an empty array.
QByteArray TransmitterModel::LoggedPacket(std::size_t i) const {
    if (i >= log_.size()) return {};
    return QByteArray(log_[i].data(), static_cast<qsizetype>(log_[i].size()));
}

// Reads upward from sub 0 and stops at the first missing sub, so subs 0, 1 and 3 give two values.
// Each value is its four bytes taken little-endian as a signed 32-bit number.
std::vector<qint32> TransmitterModel::FrequencyTable() const {
    std::vector<qint32> table;
    for (int sub = 0; sub <= 85; ++sub) {
        const auto data = frequency_.Read(kFrequencyTable, sub);
        if (!data) break;
        const quint32 v = (*data)[0] | ((*data)[1] << 8) | ((*data)[2] << 16) | (quint32((*data)[3]) << 24);
        table.push_back(static_cast<qint32>(v));
    }
    return table;
}

std::optional<TransmitterModel::Data> TransmitterModel::ObjectData(int index, int sub) const {
    // removed_ hides an object first. The stored dictionary then takes precedence over built-in
    // texts and info, so SetObject can override a text slice.
    if (removed_.count(TransmitterDictionary::Key(index, sub))) return std::nullopt;
    if (const auto data = stored_.Read(index, sub)) return data;

    if (index >= kFirstText && index <= kLastText) {
        const auto text = texts_.find(index);
        if (text == texts_.end() || sub >= text->second.slices) return std::nullopt;
        Data data{};
        // Sub k is characters 4k to 4k+3, zero-padded: "HW 2.1" reads "HW 2" at sub 0 and '.',
        // '1', 0, 0 at sub 1.
        const QByteArray slice = text->second.text.mid(4 * sub, 4);
        std::copy(slice.begin(), slice.end(), data.begin());
        return data;
    }
    if (index == kOperatingTime && sub == 0) return operatingTime_;
    if (index == kInterpreterFirst) return InterpreterInfoData(1, sub);
    // kInterpreterFirst is checked first. Any index at or above kImageInfoBase maps to image index
    // - kImageInfoBase + 2, and images without info read nothing.
    if (index >= kImageInfoBase) return InterpreterInfoData(index - kImageInfoBase + 2, sub);
    return std::nullopt;
}

std::optional<TransmitterModel::Data> TransmitterModel::InterpreterInfoData(int imageNumber, int sub) const {
    const auto it = interpreterInfo_.find(imageNumber);
    if (it == interpreterInfo_.end() || sub < 0 || sub >= kInterpreterInfoSubs) return std::nullopt;
    const SimInterpreterInfo& info = it->second;
    auto byte = [](int v) { return static_cast<quint8>(v); };
    // Image 1 reads {0, 0, 36, 25} at sub 0 and {14, 7, 3, 21} at sub 1.
    if (sub == 0) return Data{0, 0, byte(info.second), byte(info.minute)};
    if (sub == 1) return Data{byte(info.hour), byte(info.day), byte(info.month), byte(info.year - 2000)};
    // The tool trims blanks from the name, so blanks (not zeros) fill it up.
    QByteArray name = info.name.left(kInterpreterNameLength);
    name.append(kInterpreterNameLength - name.size(), ' ');
    // Subs 2 to 7 are the name in 4-character slices. "Crane Control Std" reads "l St" at sub 5
    // and "d" plus three blanks at sub 6.
    const QByteArray slice = name.mid(4 * (sub - 2), 4);
    Data data{};
    std::copy(slice.begin(), slice.end(), data.begin());
    return data;
}

std::vector<std::pair<int, int>> TransmitterModel::Objects() const {
    // A set merges every source, sorted and without duplicates. Operating time is always listed,
    // and removed objects are left out at the end.
    std::set<std::pair<int, int>> all;
    for (const auto& object : stored_.Objects()) all.insert(object);
    for (const auto& [index, text] : texts_)
        for (int sub = 0; sub < text.slices; ++sub) all.emplace(index, sub);
    all.emplace(kOperatingTime, 0);
    for (const auto& [number, info] : interpreterInfo_)
        for (int sub = 0; sub < kInterpreterInfoSubs; ++sub) all.emplace(InterpreterInfoIndex(number), sub);
    std::vector<std::pair<int, int>> list;
    for (const auto& object : all)
        if (!removed_.count(TransmitterDictionary::Key(object.first, object.second))) list.push_back(object);
    return list;
}

// Setting an object also un-hides it.
void TransmitterModel::SetObject(int index, int sub, const Data& data) {
    removed_.erase(TransmitterDictionary::Key(index, sub));
    stored_.Write(index, sub, data);
}

// Removal also hides texts and info objects, which the dictionary never held.
void TransmitterModel::RemoveObject(int index, int sub) {
    stored_.Remove(index, sub);
    removed_.insert(TransmitterDictionary::Key(index, sub));
}

void TransmitterModel::SetInfoText(int index, const QByteArray& text) {
    if (index < kFirstText || index > kLastText) return;
    // The slice count is the larger of the default and what the text needs. "FW 03.12.07" needs 3
    // slices but keeps 5, while a 30-character text for 0x1003 would get 8.
    const auto needed = static_cast<int>((text.size() + 3) / 4);
    texts_[index] = TextObject{text, std::max(DefaultSlices(index), needed)};
}

QByteArray TransmitterModel::InfoText(int index) const {
    const auto it = texts_.find(index);
    return it == texts_.end() ? QByteArray() : it->second.text;
}

void TransmitterModel::SetOperatingTime(int hours, int minutes, int seconds) {
    // 1234 hours is 0x04D2, stored as D2, 04 after seconds and minutes. Hours above 65535 lose
    // their upper bits.
    operatingTime_ = Data{static_cast<quint8>(seconds), static_cast<quint8>(minutes),
                          static_cast<quint8>(hours & 0xFF), static_cast<quint8>((hours >> 8) & 0xFF)};
}

void TransmitterModel::SetInterpreterInfo(int imageNumber, const SimInterpreterInfo& info) {
    // Image numbers outside 1..255 have no index and are ignored.
    if (InterpreterInfoIndex(imageNumber) == 0) return;
    interpreterInfo_[imageNumber] = info;
}

// Image 1 has an index of its own. Images 2 to 255 follow on from kImageInfoBase in order, and 0
// means no index.
int TransmitterModel::InterpreterInfoIndex(int imageNumber) {
    if (imageNumber == 1) return kInterpreterFirst;
    if (imageNumber >= 2 && imageNumber <= 255) return kImageInfoBase + imageNumber - 2;
    return 0;
}

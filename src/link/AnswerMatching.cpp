#include "link/AnswerMatching.h"

#include "link/LinkConstants.h"
#include "link/PacketAccess.h"

namespace {

bool IsCompletion(int type) {
    switch (type) {
        case PacketType::UploadComplete:
        case PacketType::FlashConfigComplete:
        case PacketType::EraseIL2Complete:
        case PacketType::CalibrationComplete:
        case PacketType::ReInitComplete:
        case PacketType::InitDefaultComplete:
        case PacketType::ConfigEnable + 1:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool IsRefusal(int type) {
    return type == PacketType::OperationFailed || type == PacketType::ChkError ||
           type == PacketType::UnknownResponse;
}

bool AnswersRequest(const QByteArray& request, const QByteArray& answer) {
    const int answerType = GetPacketType(answer);
    const bool sameObject = GetPacketIndex(answer) == GetPacketIndex(request) &&
                            GetPacketSubindex(answer) == GetPacketSubindex(request);
    // A completion that names an object must name the request's: a repeated completion of the packet
    // before would otherwise end the wait for this one. One that names none is taken by its type.
    const bool completionObject =
        sameObject || (GetPacketIndex(answer) == 0 && GetPacketSubindex(answer) == 0);
    if (IsRefusal(answerType)) return sameObject;
    switch (GetPacketType(request)) {
        case PacketType::DownloadRequest:
            return answerType == PacketType::DownloadResponse && sameObject;
        case PacketType::Upload:
            return answerType == PacketType::UploadComplete && completionObject;
        case PacketType::FlashConfig:
            return answerType == PacketType::FlashConfigComplete && completionObject;
        case PacketType::EraseIL2:
            return answerType == PacketType::EraseIL2Complete && completionObject;
        // Which completion a device gives for the enable is not settled; any completion will do.
        case PacketType::ConfigEnable:
            return IsCompletion(answerType) && completionObject;
        default:
            return true;
    }
}

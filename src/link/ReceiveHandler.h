#pragma once

#include "lang/LanguageState.h"
#include "link/ControlTexts.h"
#include "link/DeviceInfo.h"
#include "link/MainView.h"
#include "link/SerialLink.h"
#include "link/TransferState.h"
#include "params/ShadowMemory.h"
#include "params/UserLevelState.h"

// Collects received characters into frames and stores what the device's answers carry.
class ReceiveHandler {
public:
    ReceiveHandler(TransferState& transfer, ShadowMemory& shadow, DeviceInfo& info, const UserLevelState& level,
                   ControlTexts& controls, MainView& view, SerialLink& link);

    void ReceiveData(const QByteArray& chunk);
    void ProcessResponse(const QByteArray& packet);

private:
    void ProcessFrame(const QByteArray& frame);
    // Asks the pump to send the open request again, when it is still awaited and has tries left.
    bool RetryOpenRequest();
    void LogReceived(const QByteArray& packet, const QString& debugPrefix);
    void StoreInformation(int index, int sub, const QByteArray& packet);
    bool StoreParameters(int index, int sub, const QByteArray& packet);
    void StoreConfigId(const QByteArray& packet);
    void StoreInterpreterInformation(int sub, const QByteArray& packet);
    void ShowInterpreterInformation();

    TransferState& transfer_;
    ShadowMemory& shadow_;
    DeviceInfo& info_;
    const UserLevelState& level_;
    ControlTexts& controls_;
    MainView& view_;
    SerialLink& link_;
};

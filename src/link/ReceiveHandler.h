#pragma once

#include "link/LinkContext.h"

// Collects received characters into frames and stores what the device's answers carry.
class ReceiveHandler {
  public:
    explicit ReceiveHandler(LinkContext& ctx);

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

    LinkContext& ctx_;
};

#pragma once

#include <QByteArray>
#include <QString>

// What a request packet addresses, for messages that name what the device did not answer: the
// catalogue names of a parameter packet, the block of extended data, ConfigEnable or FlashConfig,
// otherwise the index and subindex ("0x1004/2").
QString RequestObjectName(const QByteArray& packet);

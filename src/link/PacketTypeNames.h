#pragma once

#include <QString>

// Name of a packet type code; "unknown" for codes without a name.
QString PacketTypeName(int type);

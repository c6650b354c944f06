#pragma once

#include <QString>

// The group that owns a device file ("dialout" for most USB-serial adapters on Debian); empty where
// the file is missing or the system has no owning groups.
QString DeviceFileGroup(const QString& path);

#pragma once

#include <QList>

#include "lang/CaptionTable.h"

// The texts that say what a write, a read and the command-line tool did: the questions before a
// write (calibration, initialisation, nothing changed), the locked extended data, a transmitter
// that does not answer, a read without a port.
QList<CaptionEntry> WriteCaptionEntries();

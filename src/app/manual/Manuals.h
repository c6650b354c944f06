#pragma once

#include "app/manual/ProgramManual.h"

// The manuals of the programs; --help, the man pages and the README's tables come from here.
const ProgramManual& VelmoraManual();
const ProgramManual& VelmoraCliManual();
const ProgramManual& VelmoraSimManual();
const ProgramManual& VelmoraStationManual();

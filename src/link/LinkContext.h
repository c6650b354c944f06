#pragma once

#include "lang/LanguageState.h"
#include "link/Clock.h"
#include "link/ControlTexts.h"
#include "link/DeviceInfo.h"
#include "link/Dialogs.h"
#include "link/MainView.h"
#include "link/Options.h"
#include "link/PortState.h"
#include "link/ProgressState.h"
#include "link/SerialLink.h"
#include "link/TransferState.h"
#include "params/ShadowMemory.h"
#include "params/UserLevelState.h"

// The state that every part of a transfer shares: the link and its pump table, what the device sent,
// the settings in force and the window that shows it all. One instance, owned next to the objects it
// refers to; the pump, the receive side, detection, reading and writing each keep a reference.
struct LinkContext {
    TransferState& transfer;
    ProgressState& progress;
    PortState& ports;
    const Options& options;
    const LanguageState& language;
    const UserLevelState& level;
    ShadowMemory& shadow;
    DeviceInfo& info;
    SerialLink& link;
    Clock& clock;
    ControlTexts& controls;
    MainView& view;
    Dialogs& dialogs;
};

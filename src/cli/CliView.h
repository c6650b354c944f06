#pragma once

#include "core/MainView.h"

// The main view of the command-line tool: it shows nothing while a command runs. The results are
// taken from the core's state (shadow memory, control texts, device information) at the end.
class CliView : public MainView {};

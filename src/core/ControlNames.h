#pragma once

#include <QStringList>

// Every control of the windows that the core addresses by name: the one list the window is checked
// against at start-up ("frmContact.Label1" is a control of another window, "SSTab.1" a tab).
const QStringList& CoreControlNames();

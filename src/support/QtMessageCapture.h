#pragma once

#include <QtGlobal>

#include "support/SessionLog.h"

// While it lives, every message of the velmora.* categories (info and above) and every warning of Qt's
// goes into `log`; warnings and worse still reach standard error as before. Qt has one message handler
// per process, so one capture at a time: the programs' main() makes it.
class QtMessageCapture {
  public:
    explicit QtMessageCapture(SessionLog& log);
    ~QtMessageCapture();
    QtMessageCapture(const QtMessageCapture&) = delete;
    QtMessageCapture& operator=(const QtMessageCapture&) = delete;

  private:
    QtMessageHandler previous_;
};

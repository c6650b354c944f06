#pragma once

#include <functional>

#include "core/MainView.h"

// A slot's engine shows nothing; it only tells the slot which step of the write it is in and how far
// the transfer has got.
class StationView : public MainView {
  public:
    std::function<void(JobPhase)> onStep;
    std::function<void()> onProgress;

    void JobStep(JobPhase phase) override {
        if (onStep) onStep(phase);
    }
    void ProgressChanged() override {
        if (onProgress) onProgress();
    }
};

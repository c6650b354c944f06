#pragma once

#include <QList>

#include "params/WriteJournalSink.h"

// Tells several sinks of one write, in the order given. The first sink that refuses the write stops
// it; the sinks before it learn that nothing was sent. A sink that keeps an open entry for an
// interrupted write belongs last, so that a refusal after it cannot leave its entry open.
class WriteSinkFanOut : public WriteJournalSink {
  public:
    explicit WriteSinkFanOut(QList<WriteJournalSink*> sinks) : sinks_(std::move(sinks)) {}

    bool WriteStarting(const WritePlan& plan) override;
    void PhaseReached(const QString& phase) override;
    void BlockCompleted(const QString& block) override;
    void WriteEnded(bool complete, const QString& outcome) override;
    void WriteEndedAs(WriteEnd end, const QString& outcome) override;
    void WriteNotStarted() override;

  private:
    QList<WriteJournalSink*> sinks_;
};

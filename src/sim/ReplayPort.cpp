/*
 * Plays a ReplayScript as a device: each complete request frame written is answered from the
 * script after a fixed delay, and answers wait in received_ for readAll.
 */
#include "sim/ReplayPort.h"

ReplayPort::ReplayPort(Clock& clock, ReplayScript script) : clock_(clock), script_(std::move(script)) {}

bool ReplayPort::write(const QByteArray& bytes) {
    if (!open_) return false;
    for (const char c : bytes) {
        const auto request = assembler_.Push(c);
        if (!request) continue;
        for (const QByteArray& answer : script_.AnswersTo(*request)) {
            // Each answer is captured by value and delivered with a Receive event of its own.
            clock_.CallLater(kAnswerDelayMs, [this, answer] {
                received_.append(answer);
                if (handler_) handler_(CommEvent::Receive);
            });
        }
    }
    return true;
}

QByteArray ReplayPort::readAll() {
    QByteArray bytes;
    bytes.swap(received_);
    return bytes;
}

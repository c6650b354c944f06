/*
 * Parses session-log text into frames in log order and answers requests by replaying them.
 * FromLogText keeps only well-formed frame lines; FromLogFile also demands at least one request;
 * AnswersTo walks forward from next_.
 */
#include "sim/ReplayScript.h"

#include <QFile>
#include <algorithm>

namespace {

// "<time> frame to-device|from-device <hex>"
std::optional<ReplayScript::Frame> FrameOfLine(const QByteArray& line) {
    // Splitting on single spaces turns doubled spaces into empty fields, which fails the count of
    // four.
    const QList<QByteArray> fields = line.trimmed().split(' ');
    if (fields.size() != 4 || fields[1] != "frame") return std::nullopt;
    const bool toDevice = fields[2] == "to-device";
    if (!toDevice && fields[2] != "from-device") return std::nullopt;
    const auto decoded = QByteArray::fromHex(fields[3]);
    // The round trip drops any field fromHex would read loosely, such as one with non-hex
    // characters or an odd number of digits, since its re-encoding differs.
    if (decoded.isEmpty() || decoded.toHex() != fields[3].toLower()) return std::nullopt;
    return ReplayScript::Frame{toDevice, decoded};
}

}  // namespace

ReplayScript ReplayScript::FromLogText(const QByteArray& text) {
    ReplayScript script;
    for (const QByteArray& line : text.split('\n'))
        if (auto frame = FrameOfLine(line)) script.frames_.append(*frame);
    return script;
}

std::optional<ReplayScript> ReplayScript::FromLogFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    ReplayScript script = FromLogText(file.readAll());
    const bool anyRequest = std::any_of(script.frames_.cbegin(), script.frames_.cend(),
                                        [](const Frame& frame) { return frame.toDevice; });
    if (!anyRequest) {
        if (error) *error = QStringLiteral("%1: the log holds no frame sent to a device").arg(path);
        return std::nullopt;
    }
    return script;
}

QList<QByteArray> ReplayScript::AnswersTo(const QByteArray& request) {
    qsizetype at = next_;
    while (at < frames_.size() && !(frames_[at].toDevice && frames_[at].bytes == request)) ++at;
    // No matching request: no answers, and next_ stays where it was.
    if (at == frames_.size()) return {};
    QList<QByteArray> answers;
    // Every from-device frame up to the next request is an answer: frames [R1, A, B, R2] and
    // request R1 give {A, B} and leave next_ at R2.
    for (++at; at < frames_.size() && !frames_[at].toDevice; ++at) answers.append(frames_[at].bytes);
    next_ = at;
    return answers;
}

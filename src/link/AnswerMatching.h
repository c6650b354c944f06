#pragma once

#include <QByteArray>

// Whether `answer` answers `request`: a DownloadResponse for the same index and subindex, the
// completion type of an Upload, ConfigEnable, FlashConfig or EraseIL2 (for the same object, or for
// none: index and subindex 0), or a refusal
// (OperationFailed, ChkError, UnknownResponse) addressed like the request. Hand-made packets of the
// packet console other than these take any answer.
bool AnswersRequest(const QByteArray& request, const QByteArray& answer);

// OperationFailed, ChkError or UnknownResponse.
bool IsRefusal(int type);

#pragma once

#include <QJsonObject>

#include <functional>
#include <optional>

// The completions of the request operations; they always run on the main thread.
// One-callback form: the decoded answer, or nothing on failure.
using RequestCallback = std::function<void(const std::optional<QJsonObject> &answer)>;
// Two-callback form: the answer on success, or the failure callback with nothing.
using RequestSuccess = std::function<void(const QJsonObject &answer)>;
using RequestFailure = std::function<void()>;

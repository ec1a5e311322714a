#pragma once

#include <QString>

#include <functional>

// The logging facility: levels, source position, console output (stderr). Every line is redacted
// before it leaves: values of tokens, passwords, SMS codes, check sums, access tokens and cookies
// never reach the console or a capture hook.
class Logger
{
public:
    enum class Level { Error = 0, Warn = 1, Info = 2, Verbose = 3 };

    using Sink = std::function<void(Level level, const QString &line)>;

    static void log(Level level, const QString &message, const char *file, const char *function, int line);

    // Lines above this level are dropped (default: Verbose, everything).
    static void setLevel(Level level);
    static Level level();

    // Replaces the values of the sensitive keys in any form a line carries them
    // (query pairs, JSON, "key: value", "key=value", Cookie / Set-Cookie headers).
    static QString redact(const QString &text);

    // Test hook: every formatted, redacted line also goes here. Pass {} to remove.
    // While a hook is set, console output can be silenced with echoToConsole=false.
    static void setCaptureHook(Sink sink, bool echoToConsole = true);

    static QString levelName(Level level);
};

#define LOG_ERROR(msg) ::Logger::log(::Logger::Level::Error, (msg), __FILE__, __func__, __LINE__)
#define LOG_WARN(msg) ::Logger::log(::Logger::Level::Warn, (msg), __FILE__, __func__, __LINE__)
#define LOG_INFO(msg) ::Logger::log(::Logger::Level::Info, (msg), __FILE__, __func__, __LINE__)
#define LOG_VERBOSE(msg) ::Logger::log(::Logger::Level::Verbose, (msg), __FILE__, __func__, __LINE__)

#include "Logger.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

// Key names whose values must never leave the process: any key containing one of these words
// (user_token, accessToken, access_token, authCode, check_sum, password, cookie, sessionid ...).
const QString kKeyWords = QStringLiteral("token|password|passwd|authcode|auth_code|check_sum|checksum|cookie|sessionid");
const QString kMask = QStringLiteral("***");

struct Patterns
{
    QRegularExpression json;      // "key": "value" / "key": 123
    QRegularExpression variant;   // ("key", QVariant(QString, "value"))
    QRegularExpression pair;      // key=value in queries, forms and cookie pairs
    QRegularExpression colon;     // key: value
    QRegularExpression header;    // Cookie: ... / Set-Cookie: ...

    Patterns()
    {
        const auto ci = QRegularExpression::CaseInsensitiveOption;
        const QString key = QStringLiteral("[\\w.-]*(?:%1)[\\w.-]*").arg(kKeyWords);
        // A quoted value runs to its closing quote, escapes included; JSON quoted inside a text
        // (\"token\":\"...\") is masked to the end of that text, which errs on the safe side.
        json = QRegularExpression(
            QStringLiteral("(\\\\?\"%1\\\\?\"\\s*:\\s*)(\\\\?\"[^\"\\\\]*(?:\\\\.[^\"\\\\]*)*\"|[^,}\\]\\s]+)").arg(key), ci);
        variant = QRegularExpression(QStringLiteral("(\"%1\"\\s*,\\s*QVariant\\(\\w+,\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"|[^)]*)").arg(key), ci);
        pair = QRegularExpression(QStringLiteral("(\\b%1=)([^&\\s\"',;)]*)").arg(key), ci);
        colon = QRegularExpression(QStringLiteral("(\\b%1\\s*:\\s*)(?![\\s\"*])([^\\s,;&}]+)").arg(key), ci);
        header = QRegularExpression(QStringLiteral("\\b((?:Set-)?Cookie\\s*:\\s*)([^\\r\\n]*)"), ci);
    }
};

const Patterns &patterns()
{
    static const Patterns p;
    return p;
}

std::mutex g_loggerMutex;
Logger::Sink g_sink;
bool g_echo = true;
std::atomic<int> g_level{static_cast<int>(Logger::Level::Verbose)};

} // namespace

QString Logger::redact(const QString &text)
{
    // Every pattern needs one of the key words: a text without any is returned as it is, without
    // compiling or running an expression (most lines, the launch's among them).
    static const QStringList words = kKeyWords.split(QLatin1Char('|'));
    if (std::none_of(words.cbegin(), words.cend(), [&text](const QString &word) { return text.contains(word, Qt::CaseInsensitive); }))
        return text;
    const Patterns &p = patterns();
    QString out = text;
    out.replace(p.header, QStringLiteral("\\1") + kMask);
    out.replace(p.json, QStringLiteral("\\1\"") + kMask + QStringLiteral("\""));
    out.replace(p.variant, QStringLiteral("\\1\"") + kMask + QStringLiteral("\""));
    out.replace(p.pair, QStringLiteral("\\1") + kMask);
    out.replace(p.colon, QStringLiteral("\\1") + kMask);
    return out;
}

QString Logger::levelName(Level level)
{
    switch (level) {
    case Level::Error: return QStringLiteral("ERROR");
    case Level::Warn: return QStringLiteral("WARN");
    case Level::Info: return QStringLiteral("INFO");
    case Level::Verbose: return QStringLiteral("VERBOSE");
    }
    return QString();
}

void Logger::setLevel(Level level)
{
    g_level = static_cast<int>(level);
}

Logger::Level Logger::level()
{
    return static_cast<Level>(g_level.load());
}

void Logger::setCaptureHook(Sink sink, bool echoToConsole)
{
    std::lock_guard lock(g_loggerMutex);
    g_sink = std::move(sink);
    g_echo = g_sink ? echoToConsole : true;
}

void Logger::log(Level level, const QString &message, const char *file, const char *function, int line)
{
    if (static_cast<int>(level) > g_level.load())
        return;
    const QString where = QStringLiteral("%1:%2 %3")
                              .arg(QFileInfo(QString::fromUtf8(file ? file : "")).fileName())
                              .arg(line)
                              .arg(QString::fromUtf8(function ? function : ""));
    const QString text = QStringLiteral("[%1] %2: %3").arg(levelName(level), where, redact(message));

    Sink sink;
    bool echo = true;
    {
        std::lock_guard lock(g_loggerMutex);
        sink = g_sink;
        echo = g_echo;
        if (echo) {
            const QByteArray bytes = text.toUtf8();
            std::fprintf(stderr, "%s\n", bytes.constData());
            std::fflush(stderr);
        }
    }
    if (sink)
        sink(level, text);
}

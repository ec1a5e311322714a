// Every key the code asks the string table for is in the table: a key that is missing shows itself
// ("action_close") where the student expects Chinese. The code is read as it stands in the source
// tree: each literal key handed to localized() or localizedFormat(), either branch of a choice
// included; a text compared inside the argument is not a key, and a literal joined to a value is the
// start of keys the table must have.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "foundation/Strings.h"

namespace {

struct AskedKey
{
    QString key;
    QString file;
    bool prefix = false; // joined to a value: the start of keys
};

// The end of a call's first argument: the top-level ',' or ')' after `from`, skipping texts.
qsizetype endOfFirstArgument(const QString &code, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = from; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"')) {
            for (++i; i < code.size() && code.at(i) != QLatin1Char('"'); ++i)
                if (code.at(i) == QLatin1Char('\\'))
                    ++i;
            continue;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            if (depth == 0)
                return i;
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            return i;
        }
    }
    return code.size();
}

// The literal keys of one argument text.
QList<AskedKey> keysOfArgument(const QString &argument, const QString &file)
{
    static const QRegularExpression literal(QStringLiteral(R"x("((?:[^"\\]|\\.)*)")x"));
    static const QRegularExpression keyShape(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    // What stands around a literal, its wrapping macro or conversion left out.
    static const QRegularExpression before(QStringLiteral(R"x((==|!=|\+)\s*(QStringLiteral\(|QLatin1String\(|QString::fromLatin1\(|QString::fromUtf8\()?\s*$)x"));
    static const QRegularExpression after(QStringLiteral(R"x(^\s*\)?\s*(==|!=|\+))x"));
    QList<AskedKey> keys;
    for (auto it = literal.globalMatch(argument); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString text = m.captured(1);
        if (!keyShape.match(text).hasMatch())
            continue;
        const QRegularExpressionMatch b = before.match(argument.left(m.capturedStart()));
        const QRegularExpressionMatch a = after.match(argument.mid(m.capturedEnd()));
        const QString opBefore = b.hasMatch() ? b.captured(1) : QString();
        const QString opAfter = a.hasMatch() ? a.captured(1) : QString();
        const auto compares = [](const QString &op) { return op == QLatin1String("==") || op == QLatin1String("!="); };
        if (compares(opBefore) || compares(opAfter))
            continue; // a value the argument compares, not a key
        if (opBefore == QLatin1String("+"))
            continue; // a later piece of a key put together
        keys.append({text, file, opAfter == QLatin1String("+")});
    }
    return keys;
}

QList<AskedKey> keysAskedByTheCode(const QString &sourceRoot)
{
    static const QRegularExpression call(QStringLiteral(R"x(\blocalized(Format)?\s*\()x"));
    QList<AskedKey> keys;
    QDirIterator files(QDir(sourceRoot).filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString code = QString::fromUtf8(file.readAll());
        const QString name = QDir(sourceRoot).relativeFilePath(path);
        for (auto it = call.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype start = m.capturedEnd();
            keys += keysOfArgument(code.mid(start, endOfFirstArgument(code, start) - start), name);
        }
    }
    return keys;
}

QStringList tableKeys()
{
    QFile file(QStringLiteral(":/strings/zh-Hans.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<QVariantMap> table = Strings::parseTable(file.readAll());
    return table ? table->keys() : QStringList();
}

TEST(StringTableKeys, TheScanFindsKeysThatStandAloneInAChoiceOrAtTheStartOfAJoin)
{
    const struct
    {
        const char *argument;
        QStringList keys; // a key that starts keys ends in "+"
    } cases[] = {
        {R"x(QStringLiteral("action_close"))x", {"action_close"}},
        {R"x("time_just")x", {"time_just"}},
        {R"x(wenli == QStringLiteral("li") ? QStringLiteral("like") : QStringLiteral("wenke"))x", {"like", "wenke"}},
        {R"x(priority != "sch" ? "a_b" : "c")x", {"a_b", "c"}},
        {R"x(QStringLiteral("ranking_condition_bk_") + kind)x", {"ranking_condition_bk_+"}},
        {R"x("career_" + kind + "_title")x", {"career_+"}},
        {R"x(Strings::format(QStringLiteral("%@_title"), {kind}))x", {}},
        {R"x(QStringLiteral("还没有添加志愿表"))x", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.argument);
        QStringList seen;
        for (const AskedKey &k : keysOfArgument(QString::fromUtf8(c.argument), QStringLiteral("f.cpp")))
            seen << k.key + (k.prefix ? QStringLiteral("+") : QString());
        EXPECT_EQ(seen, c.keys);
    }
    const QString code = QStringLiteral(R"x(f(g("x,)", (b, c)), d))x");
    EXPECT_EQ(endOfFirstArgument(code, 2), code.indexOf(QLatin1String(", d")));
}

TEST(StringTableKeys, EveryKeyTheCodeAsksForIsInTheTable)
{
    const QString source = qEnvironmentVariable("BRIGHTPATH_SOURCE_DIR");
    ASSERT_TRUE(QDir(source).exists(QStringLiteral("src"))) << "the source tree: " << source.toStdString();
    const QStringList table = tableKeys();
    ASSERT_GT(table.size(), 300);
    const QSet<QString> known(table.cbegin(), table.cend());

    const QList<AskedKey> asked = keysAskedByTheCode(source);
    // The screens ask for hundreds of texts by a key written in the call itself.
    ASSERT_GT(asked.size(), 400);
    QStringList missing;
    for (const AskedKey &k : asked) {
        const bool found = k.prefix ? std::any_of(table.cbegin(), table.cend(),
                                                  [&k](const QString &key) { return key.startsWith(k.key); })
                                    : known.contains(k.key);
        if (!found)
            missing << k.key + (k.prefix ? QStringLiteral("...") : QString()) + QStringLiteral(" (") + k.file +
                           QStringLiteral(")");
    }
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << "not in the string table: " << missing.join(QStringLiteral(", ")).toStdString();
}

} // namespace

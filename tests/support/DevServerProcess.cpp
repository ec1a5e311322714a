#include "DevServerProcess.h"

#include "TestUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

DevServerProcess::DevServerProcess()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_LINUX
    // A test program that crashes or is killed by its time-out takes its server with it.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readOutput(); });
}

DevServerProcess::~DevServerProcess()
{
    stop();
}

QString DevServerProcess::program()
{
    const QString named = qEnvironmentVariable("BRIGHTPATH_DEVSERVER");
    if (!named.isEmpty())
        return named;
    // Test programs live in <build>/tests, the server in <build>/devserver.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../devserver/brightpath-devserver"));
}

QString DevServerProcess::seedDir()
{
    // Without a source folder the server reads the sample data from the folder it was built from.
    const QString source = qEnvironmentVariable("BRIGHTPATH_SOURCE_DIR");
    return source.isEmpty() ? QString() : source + QStringLiteral("/devserver/data");
}

bool DevServerProcess::start(const QStringList &extraArgs)
{
    stop();
    m_port = 0;
    m_output.clear();
    QStringList args{"--host", "127.0.0.1", "--port", "0", "--data", m_dir.path()};
    if (!seedDir().isEmpty())
        args << "--seed" << seedDir();
    m_process.start(program(), args + extraArgs);
    if (!m_process.waitForStarted(5000)) {
        stop();
        return false;
    }
    static const QRegularExpression announce(QStringLiteral("^listening on http://127\\.0\\.0\\.1:(\\d+)/$"),
                                             QRegularExpression::MultilineOption);
    TestUtil::waitUntil([&] { return announce.match(m_output).hasMatch() || m_process.state() == QProcess::NotRunning; },
                        20000);
    const QRegularExpressionMatch match = announce.match(m_output);
    m_port = match.hasMatch() ? quint16(match.captured(1).toUInt()) : 0;
    if (m_port == 0)
        stop(); // a server that never announced itself is not left running
    return m_port != 0;
}

void DevServerProcess::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

void DevServerProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QString DevServerProcess::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

QString DevServerProcess::databasePath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("devserver.sqlite"));
}

QString DevServerProcess::smsCodeFor(const QString &mobile)
{
    const QRegularExpression line(QStringLiteral("SMS code for %1: (\\d{6})").arg(QRegularExpression::escape(mobile)));
    QString code;
    TestUtil::waitUntil([&] {
        auto it = line.globalMatch(m_output);
        while (it.hasNext())
            code = it.next().captured(1);
        return !code.isEmpty();
    }, 3000);
    return code;
}

QStringList DevServerProcess::smsCodesFor(const QString &mobile)
{
    readOutput();
    const QRegularExpression line(QStringLiteral("SMS code for %1: (\\d{6})").arg(QRegularExpression::escape(mobile)));
    QStringList codes;
    for (auto it = line.globalMatch(m_output); it.hasNext();)
        codes.append(it.next().captured(1));
    return codes;
}

void DevServerProcess::readOutput()
{
    const QByteArray bytes = m_process.readAllStandardOutput();
    m_output += QString::fromUtf8(bytes);
    if (!m_consolePath.isEmpty() && !bytes.isEmpty()) {
        QFile console(m_consolePath);
        if (console.open(QIODevice::WriteOnly | QIODevice::Append))
            console.write(bytes);
    }
}

// Downloads a 1 GiB file from a local FTP server in passive and in active mode, each with
// CFtpClient and with curl, and prints the throughputs and their ratio for each mode, with the
// minor page faults of the client's download (a read path that allocates per read shows here).
#include "ftp/CFtpClient.h"
#include "tests/support/FtpTestServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace
{
constexpr qint64 kSize = Q_INT64_C(1) << 30;

double MiBPerSecond(qint64 bytes, qint64 ns)
{
    return bytes / (1024.0 * 1024.0) / (ns / 1e9);
}

long MinorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Run
{
    qint64 ns = -1;
    long minorFaults = 0;
};

// Runs the event loop until the download ends; the elapsed time is -1 on failure.
Run DownloadWithClient(quint16 port, bool passive, const QString &target)
{
    CFtpClient client;
    client.setFtpServer(QStringLiteral("127.0.0.1"));
    client.setRemotePort(port);
    client.setUserName(QStringLiteral("tester"));
    client.setPassword(QStringLiteral("secret"));
    client.setPassiveMode(passive);
    client.setTimeOut(60);

    QElapsedTimer timer;
    long faultsBefore = 0;
    Run run;
    QEventLoop loop;
    QObject::connect(&client, &CFtpClient::OnConnect, &loop, [&](qint32 result) {
        if (result != CFtpClient::arStatusOk) {
            loop.quit();
            return;
        }
        faultsBefore = MinorFaults();
        timer.start();
        client.DownloadFile(QStringLiteral("big.bin"), target, true);
    });
    QObject::connect(&client, &CFtpClient::OnDownloadFile, &loop, [&](qint32 result) {
        if (result == CFtpClient::arStatusOk) {
            run.ns = timer.nsecsElapsed();
            run.minorFaults = MinorFaults() - faultsBefore;
        }
        loop.quit();
    });
    client.Connect();
    loop.exec();
    if (run.ns >= 0 && QFileInfo(target).size() != kSize)
        run.ns = -1;
    return run;
}

qint64 DownloadWithCurl(quint16 port, bool passive, const QString &target)
{
    QStringList arguments = {QStringLiteral("--silent"), QStringLiteral("--show-error"), QStringLiteral("--output"),
                             target};
    if (!passive)
        arguments << QStringLiteral("--ftp-port") << QStringLiteral("-");
    arguments << QStringLiteral("ftp://tester:secret@127.0.0.1:%1/big.bin").arg(port);
    QProcess curl;
    QElapsedTimer timer;
    timer.start();
    curl.start(QStringLiteral("curl"), arguments);
    if (!curl.waitForFinished(600000) || curl.exitCode() != 0)
        return -1;
    const qint64 elapsed = timer.nsecsElapsed();
    return QFileInfo(target).size() == kSize ? elapsed : -1;
}

// Each downloader runs three times in turn; the best run of each counts. False when a download
// failed.
bool Measure(quint16 port, bool passive, const QTemporaryDir &local)
{
    Run client;
    qint64 curlNs = -1;
    for (int round = 0; round < 3; ++round) {
        const QString clientTarget = local.filePath(QStringLiteral("client.bin"));
        const QString curlTarget = local.filePath(QStringLiteral("curl.bin"));
        const Run c = DownloadWithClient(port, passive, clientTarget);
        QFile::remove(clientTarget);
        const qint64 k = DownloadWithCurl(port, passive, curlTarget);
        QFile::remove(curlTarget);
        if (c.ns < 0 || k < 0) {
            std::printf("bench_ftp_download: a %s download failed (client %lld, curl %lld)\n",
                        passive ? "passive" : "active", static_cast<long long>(c.ns), static_cast<long long>(k));
            return false;
        }
        if (client.ns < 0 || c.ns < client.ns)
            client = c;
        curlNs = curlNs < 0 ? k : qMin(curlNs, k);
    }
    const double clientRate = MiBPerSecond(kSize, client.ns);
    const double curlRate = MiBPerSecond(kSize, curlNs);
    std::printf("bench_ftp_download: 1 GiB %s from 127.0.0.1\n", passive ? "passive" : "active");
    std::printf("  CFtpClient: %.2f s, %.1f MiB/s, %ld minor page faults\n", client.ns / 1e9, clientRate,
                client.minorFaults);
    std::printf("  curl:       %.2f s, %.1f MiB/s\n", curlNs / 1e9, curlRate);
    std::printf("  ratio CFtpClient/curl (%s): %.2f (goal: at least 1.00)\n", passive ? "passive" : "active",
                clientRate / curlRate);
    std::fflush(stdout);
    return true;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FtpTestServer server;
    QTemporaryDir local;
    if (!server.Start() || !local.isValid()) {
        std::printf("bench_ftp_download: the FTP server did not start\n");
        return 1;
    }
    {
        // Sparse: made at once, read back from the page cache at memory speed.
        QFile file(server.PathOf(QStringLiteral("big.bin")));
        if (!file.open(QIODevice::WriteOnly) || !file.resize(kSize)) {
            std::printf("bench_ftp_download: cannot make the test file\n");
            return 1;
        }
    }
    const bool passiveMeasured = Measure(server.Port(), true, local);
    const bool activeMeasured = Measure(server.Port(), false, local);
    return passiveMeasured && activeMeasured ? 0 : 1;
}

// Downloads a 1 GiB file from a local FTP server in passive mode, once with CFtpClient and once
// with curl, and prints both throughputs and their ratio.
#include "ftp/CFtpClient.h"
#include "tests/support/FtpTestServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace
{
constexpr qint64 kSize = Q_INT64_C(1) << 30;

double MiBPerSecond(qint64 bytes, qint64 ns)
{
    return bytes / (1024.0 * 1024.0) / (ns / 1e9);
}

// Runs the event loop until the download ends; the elapsed time in ns, or -1 on failure.
qint64 DownloadWithClient(quint16 port, const QString &target)
{
    CFtpClient client;
    client.setFtpServer(QStringLiteral("127.0.0.1"));
    client.setRemotePort(port);
    client.setUserName(QStringLiteral("tester"));
    client.setPassword(QStringLiteral("secret"));
    client.setPassiveMode(true);
    client.setTimeOut(60);

    QElapsedTimer timer;
    qint64 elapsed = -1;
    QEventLoop loop;
    QObject::connect(&client, &CFtpClient::OnConnect, &loop, [&](qint32 result) {
        if (result != CFtpClient::arStatusOk) {
            loop.quit();
            return;
        }
        timer.start();
        client.DownloadFile(QStringLiteral("big.bin"), target, true);
    });
    QObject::connect(&client, &CFtpClient::OnDownloadFile, &loop, [&](qint32 result) {
        if (result == CFtpClient::arStatusOk)
            elapsed = timer.nsecsElapsed();
        loop.quit();
    });
    client.Connect();
    loop.exec();
    if (elapsed >= 0 && QFileInfo(target).size() != kSize)
        return -1;
    return elapsed;
}

qint64 DownloadWithCurl(quint16 port, const QString &target)
{
    QProcess curl;
    QElapsedTimer timer;
    timer.start();
    curl.start(QStringLiteral("curl"), {QStringLiteral("--silent"), QStringLiteral("--show-error"),
                                        QStringLiteral("--output"), target,
                                        QStringLiteral("ftp://tester:secret@127.0.0.1:%1/big.bin").arg(port)});
    if (!curl.waitForFinished(600000) || curl.exitCode() != 0)
        return -1;
    const qint64 elapsed = timer.nsecsElapsed();
    return QFileInfo(target).size() == kSize ? elapsed : -1;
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

    // Each downloader runs three times in turn; the best run of each counts.
    qint64 clientNs = -1;
    qint64 curlNs = -1;
    for (int round = 0; round < 3; ++round) {
        const QString clientTarget = local.filePath(QStringLiteral("client.bin"));
        const QString curlTarget = local.filePath(QStringLiteral("curl.bin"));
        const qint64 c = DownloadWithClient(server.Port(), clientTarget);
        QFile::remove(clientTarget);
        const qint64 k = DownloadWithCurl(server.Port(), curlTarget);
        QFile::remove(curlTarget);
        if (c < 0 || k < 0) {
            std::printf("bench_ftp_download: a download failed (client %lld, curl %lld)\n", static_cast<long long>(c),
                        static_cast<long long>(k));
            return 1;
        }
        clientNs = clientNs < 0 ? c : qMin(clientNs, c);
        curlNs = curlNs < 0 ? k : qMin(curlNs, k);
    }
    const double clientRate = MiBPerSecond(kSize, clientNs);
    const double curlRate = MiBPerSecond(kSize, curlNs);
    std::printf("bench_ftp_download: 1 GiB passive from 127.0.0.1\n");
    std::printf("  CFtpClient: %.2f s, %.1f MiB/s\n", clientNs / 1e9, clientRate);
    std::printf("  curl:       %.2f s, %.1f MiB/s\n", curlNs / 1e9, curlRate);
    std::printf("  ratio CFtpClient/curl: %.2f (goal: at least 1.00)\n", clientRate / curlRate);
    return 0;
}

// Downloads a 256 MiB file from the benchmark's own FTP sender on 127.0.0.1 (peers/ftp_sender,
// which sends with sendfile) in passive and in active mode, five times each with CFtpClient and
// with curl, both writing to a file, and prints the median times and their ratio for each mode,
// with the minor page faults of the client's download (a read path that allocates per read shows
// here). curl throwing the bytes away shows what the sender and the loopback allow: when it is
// well below both, neither download waits on the server.
#include "ftp/CFtpClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
constexpr qint64 kSize = Q_INT64_C(256) << 20;
constexpr int kRuns = 5;

long MinorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

template <typename T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The benchmark's sender, serving one folder for as long as the object lives.
class Sender
{
public:
    ~Sender()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    bool Start(const QString &root)
    {
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/peers/ftp_sender"), {root});
        if (!m_process.waitForStarted() || !m_process.waitForReadyRead(10000))
            return false;
        m_port = static_cast<quint16>(m_process.readLine().trimmed().toUInt());
        return m_port != 0;
    }

    quint16 Port() const { return m_port; }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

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

// The whole curl run, log-in included; the elapsed time is -1 on failure.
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
    if (target == QStringLiteral("/dev/null"))
        return elapsed;
    return QFileInfo(target).size() == kSize ? elapsed : -1;
}

// The downloaders take turns, five rounds; the median of each counts. False when a download
// failed.
bool Measure(quint16 port, bool passive, const QTemporaryDir &local)
{
    const char *mode = passive ? "passive" : "active";
    std::vector<qint64> clientNs, curlNs, discardNs;
    std::vector<long> faults;
    for (int round = 0; round < kRuns; ++round) {
        const QString clientTarget = local.filePath(QStringLiteral("client.bin"));
        const QString curlTarget = local.filePath(QStringLiteral("curl.bin"));
        const Run c = DownloadWithClient(port, passive, clientTarget);
        QFile::remove(clientTarget);
        const qint64 k = DownloadWithCurl(port, passive, curlTarget);
        QFile::remove(curlTarget);
        const qint64 d = DownloadWithCurl(port, passive, QStringLiteral("/dev/null"));
        if (c.ns < 0 || k < 0 || d < 0) {
            std::printf("bench_ftp_download: a %s download failed (client %lld, curl %lld, curl discarding %lld)\n",
                        mode, static_cast<long long>(c.ns), static_cast<long long>(k), static_cast<long long>(d));
            return false;
        }
        clientNs.push_back(c.ns);
        faults.push_back(c.minorFaults);
        curlNs.push_back(k);
        discardNs.push_back(d);
    }
    const qint64 client = Median(clientNs);
    const qint64 curl = Median(curlNs);
    std::printf("bench_ftp_download: 256 MiB %s from the sender on 127.0.0.1, median of %d runs\n", mode, kRuns);
    std::printf("  CFtpClient to a file:  %.3f s, %ld minor page faults\n", client / 1e9, Median(faults));
    std::printf("  curl to a file:        %.3f s\n", curl / 1e9);
    std::printf("  curl discarding:       %.3f s (what the sender allows)\n", Median(discardNs) / 1e9);
    std::printf("  ratio CFtpClient/curl time (%s): %.2f (goal: at most 1.20)\n", mode,
                static_cast<double>(client) / static_cast<double>(curl));
    std::fflush(stdout);
    return true;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir served;
    QTemporaryDir local;
    if (!served.isValid() || !local.isValid()) {
        std::printf("bench_ftp_download: no temporary folder\n");
        return 1;
    }
    {
        // Sparse: made at once, read back from the page cache at memory speed.
        QFile file(served.filePath(QStringLiteral("big.bin")));
        if (!file.open(QIODevice::WriteOnly) || !file.resize(kSize)) {
            std::printf("bench_ftp_download: cannot make the test file\n");
            return 1;
        }
    }
    Sender sender;
    if (!sender.Start(served.path())) {
        std::printf("bench_ftp_download: the FTP sender did not start\n");
        return 1;
    }
    const bool passiveMeasured = Measure(sender.Port(), true, local);
    const bool activeMeasured = Measure(sender.Port(), false, local);
    return passiveMeasured && activeMeasured ? 0 : 1;
}

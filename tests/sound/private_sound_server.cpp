#include "private_sound_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>

namespace soundtest {

namespace {

constexpr int kStartSeconds = 10;
const QString kSinkName = QStringLiteral("test");

void EndProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

} // namespace

PrivateSoundServer::PrivateSoundServer()
{
    const QString program = QStandardPaths::findExecutable("pulseaudio");
    if (program.isEmpty()) {
        failure_ = "pulseaudio is not installed (package pulseaudio)";
        return;
    }
    if (QStandardPaths::findExecutable("parec").isEmpty()) {
        failure_ = "parec is not installed (package pulseaudio-utils)";
        return;
    }
    if (!dir_.isValid()) {
        failure_ = "cannot make a scratch folder: " + dir_.errorString();
        return;
    }
    // The daemon keeps its runtime files and settings in the scratch folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        environment.insert(variable, dir_.path());
    environment.remove("PULSE_SERVER");
    daemon_.setProcessEnvironment(environment);
    daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon_.start(program,
        {"-n", "--daemonize=no", "--system=false", "--use-pid-file=no",
            // Gone soon after its last client, should the test die before ending it.
            "--exit-idle-time=10", "--realtime=no", "--high-priority=no", "--disable-shm=yes", "--log-level=error",
            "-L", "module-null-sink sink_name=" + kSinkName + " rate=44100 channels=1 norewinds=1", "-L",
            "module-native-protocol-unix auth-anonymous=1 socket=" + dir_.filePath("native")});

    // The socket appears once the daemon has loaded its modules and takes clients.
    const QDeadlineTimer deadline(kStartSeconds * 1000);
    while (!QFileInfo::exists(dir_.filePath("native"))) {
        if (daemon_.state() == QProcess::NotRunning || daemon_.waitForFinished(50)) {
            failure_ = "pulseaudio did not start: " + daemon_.errorString();
            return;
        }
        if (deadline.hasExpired()) {
            failure_ = QString("pulseaudio took more than %1 s to start").arg(kStartSeconds);
            EndProcess(daemon_);
            return;
        }
    }
}

PrivateSoundServer::~PrivateSoundServer()
{
    EndProcess(daemon_);
}

QString PrivateSoundServer::Address() const
{
    return "unix:" + dir_.filePath("native");
}

SinkRecorder::SinkRecorder(const PrivateSoundServer& server)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PULSE_SERVER", server.Address());
    recorder_.setProcessEnvironment(environment);
    recorder_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    recorder_.start("parec",
        {"--device=" + kSinkName + ".monitor", "--format=s16le", "--channels=1", QString("--rate=%1").arg(kRecordRate),
            "--latency-msec=10", "--raw"});
    RecordUntil([](const Samples& samples) { return !samples.empty(); });
}

SinkRecorder::~SinkRecorder()
{
    EndProcess(recorder_);
}

bool SinkRecorder::RecordUntil(const std::function<bool(const Samples&)>& done, int limitSeconds)
{
    const QDeadlineTimer deadline(limitSeconds * 1000);
    while (!done(samples_)) {
        if (deadline.hasExpired() || recorder_.state() == QProcess::NotRunning)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        recorder_.waitForReadyRead(5);
        TakeOutput();
    }
    return true;
}

void SinkRecorder::TakeOutput()
{
    pending_ += recorder_.readAllStandardOutput();
    const qsizetype whole = pending_.size() / 2 * 2;
    for (qsizetype i = 0; i < whole; i += 2)
        samples_.push_back(std::int16_t(std::uint8_t(pending_[i]) | std::uint8_t(pending_[i + 1]) << 8));
    pending_.remove(0, whole);
}

} // namespace soundtest

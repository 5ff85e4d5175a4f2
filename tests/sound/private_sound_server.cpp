/*
 * Runs a sound server as child processes in a scratch folder and records its null sink through
 * parec. The server's constructor picks PulseAudio or PipeWire, starts it and polls until it is
 * ready. Trouble on the way is kept as text in failure_ and not thrown, so a caller has to look at
 * Failure() before using the address or building a recorder. The recorder gathers samples while
 * RecordUntil runs, and they pile up for its whole life, so conditions passed to it see the
 * recording from the beginning.
 */
#include "private_sound_server.h"

#include <sys/prctl.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <csignal>

namespace soundtest {

namespace {

constexpr int kStartSeconds = 10;
// Shared by the null sink's module arguments, the check for the default sink and the recorder's
// device name; they must agree, or the wait for PipeWire times out or the recorder finds no
// device.
const QString kSinkName = QStringLiteral("test");

// Which server to start: "pulseaudio" or "pipewire"; unset, the first installed.
constexpr char kServerChoice[] = "CHAINAROO_TEST_SOUND_SERVER";

// Asks the process to end and gives it 3 s, then kills it and waits again, so that a QProcess is
// not destroyed while its program still runs.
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

// The environment of the server's own programs: every runtime file, setting
// and state in the scratch folder, and nothing that leads to the user's
// session (their sound server, their session bus).
QProcessEnvironment ScratchEnvironment(const QString& folder)
{
    // Starting from the test's own environment keeps variables such as PATH, which the programs
    // still need.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        environment.insert(variable, folder);
    for (const char* variable : {"PULSE_SERVER", "PULSE_RUNTIME_PATH", "DBUS_SESSION_BUS_ADDRESS", "PIPEWIRE_REMOTE",
             "PIPEWIRE_RUNTIME_DIR", "PIPEWIRE_CONFIG_DIR", "WIREPLUMBER_CONFIG_DIR"})
        environment.remove(variable);
    return environment;
}

QString Missing(const QString& program, const QString& package)
{
    return program + " is not installed (package " + package + ")";
}

} // namespace

PrivateSoundServer::PrivateSoundServer()
{
    // An unset variable reads as empty text, so unset and set to nothing both mean that no choice
    // was made.
    const QString choice = QString::fromLocal8Bit(qgetenv(kServerChoice));
    const QString pulseaudio = QStandardPaths::findExecutable("pulseaudio");
    const QString pipewire = QStandardPaths::findExecutable("pipewire");
    const QString wireplumber = QStandardPaths::findExecutable("wireplumber");
    if (choice != "" && choice != "pulseaudio" && choice != "pipewire") {
        failure_ = QString("%1 is \"%2\"; it names the server: pulseaudio or pipewire").arg(kServerChoice, choice);
        return;
    }
    // Checked before a server is started: without parec the recorder could not hear anything it
    // plays.
    if (QStandardPaths::findExecutable("parec").isEmpty()) {
        failure_ = Missing("parec", "pulseaudio-utils");
        return;
    }
    if (!dir_.isValid()) {
        failure_ = "cannot make a scratch folder: " + dir_.errorString();
        return;
    }
    // PipeWire counts as available only together with wireplumber, since StartPipeWire needs both.
    const bool pipewireAvailable = !pipewire.isEmpty() && !wireplumber.isEmpty();
    if (choice == "pulseaudio" || (choice.isEmpty() && !pulseaudio.isEmpty())) {
        if (pulseaudio.isEmpty())
            failure_ = Missing("pulseaudio", "pulseaudio");
        else
            StartPulseAudio(pulseaudio);
    } else if (pipewireAvailable) {
        StartPipeWire(pipewire, wireplumber);
    } else if (choice == "pipewire") {
        // Reached when at least one of the two programs is absent; if both are, pipewire is the
        // one reported.
        failure_ = pipewire.isEmpty() ? Missing("pipewire", "pipewire-bin") : Missing("wireplumber", "wireplumber");
    } else {
        failure_ = "no sound server is installed: neither pulseaudio (package pulseaudio) nor pipewire and "
                   "wireplumber (packages pipewire-bin, wireplumber)";
    }
}

PrivateSoundServer::~PrivateSoundServer()
{
    // The session manager first, then the daemon it serves.
    for (auto process = processes_.rbegin(); process != processes_.rend(); ++process)
        EndProcess(**process);
}

QString PrivateSoundServer::Address() const
{
    return "unix:" + socket_;
}

// The reference stays good when later processes are added, because the vector moves its
// unique_ptrs and not the QProcess objects. A program that fails to start is noticed later, in
// WaitUntil.
QProcess& PrivateSoundServer::Start(const QString& program, const QStringList& arguments)
{
    auto& process = *processes_.emplace_back(std::make_unique<QProcess>());
    process.setProcessEnvironment(ScratchEnvironment(dir_.path()));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Ends with the test, however the test ends, so no server outlives it.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, arguments);
    return process;
}

void PrivateSoundServer::StartPulseAudio(const QString& program)
{
    socket_ = dir_.filePath("native");
    // With -n the default startup script is not read, so the sink and the socket come from the two
    // modules loaded here. The sink's 44100 Hz mono matches what SinkRecorder asks for.
    QProcess& daemon = Start(program,
        {"-n", "--daemonize=no", "--system=false", "--use-pid-file=no",
            // Gone soon after its last client, should the test die before ending it.
            "--exit-idle-time=10", "--realtime=no", "--high-priority=no", "--disable-shm=yes", "--log-level=error",
            "-L", "module-null-sink sink_name=" + kSinkName + " rate=44100 channels=1 norewinds=1", "-L",
            "module-native-protocol-unix auth-anonymous=1 socket=" + socket_});
    WaitUntil("pulseaudio", daemon, [this] { return QFileInfo::exists(socket_); });
}

void PrivateSoundServer::StartPipeWire(const QString& pipewire, const QString& wireplumber)
{
    // The PulseAudio server's socket, where the daemon's configuration puts it.
    socket_ = dir_.filePath("pulse/native");
    QProcess& daemon = Start(pipewire, {"-c", SOUND_SERVER_CONFIG_DIR "/server.conf"});
    // WaitUntil has already set the failure, and a session manager would have no daemon to serve.
    if (!WaitUntil("pipewire", daemon, [this] { return QFileInfo::exists(socket_); }))
        return;
    QProcess& sessionManager = Start(wireplumber, {"-c", SOUND_SERVER_CONFIG_DIR "/session.conf"});
    // Until the session manager names the sink the default, a client finds no
    // device to play on.
    WaitUntil("wireplumber", sessionManager, [this] { return DefaultSink() == kSinkName; });
}

// Polls until `ready` holds. waitForFinished(50) is both the pause between two polls and the check
// that the process still lives. The deadline is looked at after `ready`, so a slow check, such as
// DefaultSink waiting for pactl, can stretch the 10 s.
bool PrivateSoundServer::WaitUntil(const QString& name, QProcess& process, const std::function<bool()>& ready)
{
    const QDeadlineTimer deadline(kStartSeconds * 1000);
    while (!ready()) {
        if (process.state() == QProcess::NotRunning || process.waitForFinished(50)) {
            failure_ = name + " did not start: " + process.errorString();
            return false;
        }
        if (deadline.hasExpired()) {
            failure_ = QString("%1 took more than %2 s to start").arg(name).arg(kStartSeconds);
            return false;
        }
    }
    return true;
}

// Asks the server through pactl. Where no answer comes, the text does not match the sink's name,
// and WaitUntil simply asks again until its deadline.
QString PrivateSoundServer::DefaultSink() const
{
    QProcess pactl;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PULSE_SERVER", Address());
    pactl.setProcessEnvironment(environment);
    pactl.start("pactl", {"get-default-sink"});
    if (!pactl.waitForFinished(3000)) {
        pactl.kill();
        pactl.waitForFinished();
    }
    // pactl ends its answer with a line break, which would spoil the comparison with kSinkName.
    return QString::fromLocal8Bit(pactl.readAllStandardOutput()).trimmed();
}

SinkRecorder::SinkRecorder(const PrivateSoundServer& server)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PULSE_SERVER", server.Address());
    recorder_.setProcessEnvironment(environment);
    recorder_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A sink's monitor delivers what the sink plays. The sample format and single channel are what
    // TakeOutput relies on when it pairs bytes.
    recorder_.start("parec",
        {"--device=" + kSinkName + ".monitor", "--format=s16le", "--channels=1", QString("--rate=%1").arg(kRecordRate),
            "--latency-msec=10", "--raw"});
    // The result is dropped here; if no samples come, Recorded() stays empty, which the caller can
    // test.
    RecordUntil([](const Samples& samples) { return !samples.empty(); });
}

SinkRecorder::~SinkRecorder()
{
    EndProcess(recorder_);
}

// The condition is tried before the first wait, so one that already holds returns true at once. On
// false, the samples taken so far are kept.
bool SinkRecorder::RecordUntil(const std::function<bool(const Samples&)>& done, int limitSeconds)
{
    const QDeadlineTimer deadline(limitSeconds * 1000);
    while (!done(samples_)) {
        if (deadline.hasExpired() || recorder_.state() == QProcess::NotRunning)
            return false;
        // Both waits are kept to 5 ms so that neither the player's events nor parec's output holds
        // up the other for long.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        recorder_.waitForReadyRead(5);
        TakeOutput();
    }
    return true;
}

void SinkRecorder::TakeOutput()
{
    pending_ += recorder_.readAllStandardOutput();
    // A read can end in the middle of a sample: of 5 pending bytes, 4 become two samples and the
    // fifth waits for its other half.
    const qsizetype whole = pending_.size() / 2 * 2;
    // The low byte comes first, so 34 12 in hex gives 1234. Going through uint8_t keeps a low byte
    // of 80 or more from being sign-extended over the high byte.
    for (qsizetype i = 0; i < whole; i += 2)
        samples_.push_back(std::int16_t(std::uint8_t(pending_[i]) | std::uint8_t(pending_[i + 1]) << 8));
    pending_.remove(0, whole);
}

} // namespace soundtest

// A sound server of the test's own: a PulseAudio daemon, or where PipeWire
// serves sound a PipeWire daemon with its PulseAudio server, in a scratch
// folder, whose only device is a null sink; and a recorder of everything that
// sink plays. Lets a test hear what was really played, on a machine without
// sound hardware and without touching anyone else's sound server.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace soundtest {

constexpr int kRecordRate = 44100;

class PrivateSoundServer {
public:
    // Starts the server and waits until it takes clients. Which one: the
    // environment variable CHAINAROO_TEST_SOUND_SERVER names it (pulseaudio or
    // pipewire); unset, pulseaudio where it is installed, else pipewire.
    PrivateSoundServer();
    ~PrivateSoundServer();

    // Empty when the server runs, otherwise why it could not start.
    const QString& Failure() const { return failure_; }
    // The address for PULSE_SERVER.
    QString Address() const;

private:
    void StartPulseAudio(const QString& program);
    void StartPipeWire(const QString& pipewire, const QString& wireplumber);
    QProcess& Start(const QString& program, const QStringList& arguments);
    // False, with the failure set, when `process` ends or time runs out first.
    bool WaitUntil(const QString& name, QProcess& process, const std::function<bool()>& ready);
    QString DefaultSink() const;

    QTemporaryDir dir_;
    QString socket_;
    std::vector<std::unique_ptr<QProcess>> processes_;
    QString failure_;
};

// Records the server's null sink as 16-bit mono samples at kRecordRate.
class SinkRecorder {
public:
    using Samples = std::vector<std::int16_t>;

    // Starts recording and waits for the first samples, so nothing played
    // after the constructor returns is missed.
    explicit SinkRecorder(const PrivateSoundServer& server);
    ~SinkRecorder();

    // Runs the event loop (the player's too) until `done` holds for the
    // samples recorded so far. False when it still does not after
    // `limitSeconds` of waiting, a safety net for a stuck server.
    bool RecordUntil(const std::function<bool(const Samples&)>& done, int limitSeconds = 20);

    const Samples& Recorded() const { return samples_; }

private:
    void TakeOutput();

    QProcess recorder_;
    QByteArray pending_;
    Samples samples_;
};

} // namespace soundtest

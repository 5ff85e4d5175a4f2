// The main window's list commands on long lists, each run through its button (or
// a real drop event) on Qt's offscreen platform, the view's update included:
// opening a list file of 100,000 paths, deleting 100,000 selected items, moving
// 10,000 selected items up, dropping 10,000 files, and the join of 2,000 samples
// with silence, once in full and once with the engine left out. Last, the join
// of 100,000 samples with silence, in the window and by `strandle` on the same
// list, with the memory each takes.
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AboutU.h"
#include "OptionU.h"
#include "StrandleU.h"
#include "classlib/Application.h"
#include "listfile/list_file.h"
#include "testsupport/FileDialogResponder.h"
#include "testsupport/JoinInterception.h"
#include "testsupport/MessageBoxRecorder.h"

namespace {

std::vector<std::string> SamplePaths(const std::string& folder, int count)
{
    std::vector<std::string> paths;
    paths.reserve(count);
    for (int i = 0; i < count; ++i)
        paths.push_back(folder + "/Drum Kit " + std::to_string(i / 1000) + "/hit_" + std::to_string(i) + ".wav");
    return paths;
}

// Shows the list's new state as the loop would before the next input.
void UpdateView()
{
    QApplication::processEvents();
}

// The top-level widget that shows the main window.
QWidget* MainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == QString::fromStdString(Form1->Caption()))
            return widget;
    }
    return nullptr;
}

void FillList(const std::vector<std::string>& paths)
{
    TListBox& list = *Form1->ListBox1;
    list.Items()->Clear();
    list.Items()->InsertStrings(0, paths);
    list.ClearSelection();
    UpdateView();
}

// The path every file dialog answers with (main keeps the dialogs answered).
std::string& DialogAnswer()
{
    static std::string path;
    return path;
}
void Answer(const std::string& path)
{
    DialogAnswer() = path;
}

const QTemporaryDir& Scratch()
{
    static const QTemporaryDir folder;
    return folder;
}
std::string ScratchPath(const char* name)
{
    return QFile::encodeName(Scratch().filePath(name)).toStdString();
}

void BM_OpenList100k(benchmark::State& state)
{
    const std::string listFile = ScratchPath("samples.lst");
    const std::vector<std::string> paths = SamplePaths("/samples", 100'000);
    listfile::write(listFile, paths);
    Answer(listFile);
    for (auto _ : state) {
        state.PauseTiming();
        FillList({});
        state.ResumeTiming();
        Form1->ListOpenBitBtn->Click();
        UpdateView();
    }
    if (Form1->ListBox1->Items()->Count() != 100'000)
        state.SkipWithError("the list file was not loaded");
}

void BM_Delete100kSelected(benchmark::State& state)
{
    const std::vector<std::string> paths = SamplePaths("/samples", 100'000);
    for (auto _ : state) {
        state.PauseTiming();
        FillList(paths);
        Form1->ListBox1->SelectAll();
        UpdateView();
        state.ResumeTiming();
        Form1->DelBitBtn->Click();
        UpdateView();
    }
    if (Form1->ListBox1->Items()->Count() != 0)
        state.SkipWithError("items were left");
}

// Every other item of 20,000 selected: each one moves.
void BM_MoveUp10kSelected(benchmark::State& state)
{
    const std::vector<std::string> paths = SamplePaths("/samples", 20'000);
    for (auto _ : state) {
        state.PauseTiming();
        FillList(paths);
        Form1->ListBox1->Items()->BeginUpdate();
        for (int i = 1; i < 20'000; i += 2)
            Form1->ListBox1->SetSelected(i, true);
        Form1->ListBox1->Items()->EndUpdate();
        UpdateView();
        state.ResumeTiming();
        Form1->UpBitBtn->Click();
        UpdateView();
    }
    if (Form1->ListBox1->Items()->Strings(0) != paths[1])
        state.SkipWithError("nothing moved");
}

void BM_Drop10kFiles(benchmark::State& state)
{
    QList<QUrl> urls;
    for (const std::string& path : SamplePaths("/samples", 10'000))
        urls << QUrl::fromLocalFile(QFile::decodeName(path.c_str()));
    QMimeData data;
    data.setUrls(urls);
    QWidget* window = MainWindow();
    for (auto _ : state) {
        state.PauseTiming();
        FillList({});
        state.ResumeTiming();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
        UpdateView();
    }
    if (Form1->ListBox1->Items()->Count() != 10'000)
        state.SkipWithError("the drop was not taken");
}

bool WriteWav(const std::string& path, std::uint32_t sampleBytes)
{
    QByteArray bytes(44 + sampleBytes, '\0');
    const auto put = [&](int at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    bytes.replace(0, 4, "RIFF");
    put(4, 36 + sampleBytes, 4);
    bytes.replace(8, 8, "WAVEfmt ");
    put(16, 16, 4), put(20, 1, 2), put(22, 1, 2), put(24, 44100, 4), put(28, 88200, 4), put(32, 2, 2), put(34, 16, 2);
    bytes.replace(36, 4, "data");
    put(40, sampleBytes, 4);
    QFile file(QFile::decodeName(path.c_str()));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// `count` samples of `sampleBytes` sample bytes and a silence file of
// `silenceBytes`, written once per workload.
struct JoinWorkload {
    std::vector<std::string> samples;
    std::string silence;
};
const JoinWorkload* WriteJoinWorkload(int count, std::uint32_t sampleBytes, std::uint32_t silenceBytes)
{
    static std::map<int, JoinWorkload> written;
    if (const auto known = written.find(count); known != written.end())
        return &known->second;
    const std::string folder = ScratchPath("") + "w" + std::to_string(count) + "/";
    if (!QDir().mkpath(QFile::decodeName(folder.c_str())))
        return nullptr;
    JoinWorkload workload;
    workload.silence = folder + "mute.wav";
    if (!WriteWav(workload.silence, silenceBytes))
        return nullptr;
    for (int i = 0; i < count; ++i) {
        workload.samples.push_back(folder + "s" + std::to_string(i) + ".wav");
        if (!WriteWav(workload.samples.back(), sampleBytes))
            return nullptr;
    }
    return &written.emplace(count, std::move(workload)).first->second;
}

// Puts the workload into the window: its samples in the list, its silence file
// committed by the settings window's OK, the output name typed.
const JoinWorkload* ListJoinWorkload(
    benchmark::State& state, int count, std::uint32_t sampleBytes, std::uint32_t silenceBytes)
{
    const JoinWorkload* workload = WriteJoinWorkload(count, sampleBytes, silenceBytes);
    if (workload == nullptr) {
        state.SkipWithError("cannot write the samples");
        return nullptr;
    }
    Form2->MuteWaveEdit->SetText(workload->silence);
    Form2->NoMuteCheckBox->SetChecked(false);
    Form2->OkBitBtn->Click();
    FillList(workload->samples);
    Form1->OutWaveEdit->SetText(ScratchPath("joined.wav"));
    return workload;
}

// 2,000 samples of 20,000 sample bytes with a 4,410-byte silence file between
// each pair, as the engine's own benchmark joins them.
const JoinWorkload* ListJoinWorkload(benchmark::State& state)
{
    return ListJoinWorkload(state, 2'000, 20'000, 4'410);
}

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM").
double StatusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1));
    }
    return 0;
}

// Clicks "Go!" once per iteration. Reports, in MiB, what the process held just
// before a click (the program idle, its list loaded) and the most its resident
// memory rose above that during a click.
void RunJoins(benchmark::State& state)
{
    const MessageBoxRecorder boxes;
    double mostAboveIdle = 0;
    double idle = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from now
        idle = StatusKiB("VmRSS");
        state.ResumeTiming();
        Form1->GoBitBtn->Click();
        UpdateView();
        mostAboveIdle = std::max(mostAboveIdle, (StatusKiB("VmHWM") - idle) / 1024);
    }
    state.counters["idle_MiB"] = idle / 1024;
    state.counters["peak_above_idle_MiB"] = mostAboveIdle;
}

void BM_Join2000WithSilence(benchmark::State& state)
{
    if (ListJoinWorkload(state))
        RunJoins(state);
}

// The same click with the engine call answered at once: building the path
// array of 3,999 buffers and the window's busy state alone.
void BM_Join2000WithSilenceEngineLeftOut(benchmark::State& state)
{
    if (!ListJoinWorkload(state))
        return;
    const JoinFunction engine = SetJoinFunctionForTesting([](const char*, const char**, std::int32_t) { return true; });
    RunJoins(state);
    SetJoinFunctionForTesting(engine);
}

// 100,000 samples of 1,000 sample bytes with a 441-byte silence file between
// each pair: 199,999 inputs, 144 MB joined.
constexpr int kLongJoin = 100'000;
const JoinWorkload* LongJoinWorkload(benchmark::State& state)
{
    return ListJoinWorkload(state, kLongJoin, 1'000, 441);
}

void BM_Join100kWithSilence(benchmark::State& state)
{
    if (LongJoinWorkload(state))
        RunJoins(state);
}

// The same join by the command-line joiner, from a list file of the same
// samples. Reports the joiner's peak resident memory in MiB.
void BM_Strandle100kWithSilence(benchmark::State& state)
{
    const JoinWorkload* workload = LongJoinWorkload(state);
    if (workload == nullptr)
        return;
    const std::string listFile = ScratchPath("long.lst");
    listfile::write(listFile, workload->samples);
    const std::string output = ScratchPath("joined-by-strandle.wav");
    std::vector<std::string> arguments {STRANDLE_PATH, "-o", output, "-s", workload->silence, "-l", listFile};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    double peakMiB = 0;
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return state.SkipWithError("cannot start strandle");
        int status = 0;
        rusage usage {};
        if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("strandle failed");
        peakMiB = std::max(peakMiB, usage.ru_maxrss / 1024.0);
    }
    state.counters["peak_MiB"] = peakMiB;
}

BENCHMARK(BM_OpenList100k)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Delete100kSelected)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MoveUp10kSelected)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Drop10kFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Join2000WithSilence)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Join2000WithSilenceEngineLeftOut)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Join100kWithSilence)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Strandle100kWithSilence)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qtApplication(argc, argv);
    Application->Initialize();
    Application->SetTitle("Chainaroo");
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Form1->Show();
    UpdateView();

    {
        const FileDialogResponder dialogs([](const FileDialogRequest&) { return FileDialogResult({DialogAnswer()}); });
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    Application->DestroyComponents();
    return 0;
}

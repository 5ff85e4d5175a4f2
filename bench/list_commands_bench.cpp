// The main window's list commands on long lists, each run through its button (or
// a real drop event) on Qt's offscreen platform, the view's update included:
// opening a list file of 100,000 paths, deleting 100,000 selected items, moving
// 10,000 selected items up, dropping 10,000 files, and the join of 2,000 samples
// with silence, once in full and once with the engine left out.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "AboutU.h"
#include "OptionU.h"
#include "StrandleU.h"
#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "commands/JoinEngine.h"
#include "listfile/list_file.h"

namespace {

std::vector<std::string> SamplePaths(const std::string& folder, int count) {
  std::vector<std::string> paths;
  paths.reserve(count);
  for (int i = 0; i < count; ++i)
    paths.push_back(folder + "/Drum Kit " + std::to_string(i / 1000) + "/hit_" + std::to_string(i) + ".wav");
  return paths;
}

// Shows the list's new state as the loop would before the next input.
void UpdateView() { QApplication::processEvents(); }

// The top-level widget that shows the main window.
QWidget* MainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->windowTitle() == QString::fromStdString(Form1->Caption()))
      return widget;
  }
  return nullptr;
}

void FillList(const std::vector<std::string>& paths) {
  TListBox& list = *Form1->ListBox1;
  list.Items()->Clear();
  list.Items()->InsertStrings(0, paths);
  list.ClearSelection();
  UpdateView();
}

void Answer(const std::string& path) {
  SetFileDialogResponder([path](const FileDialogRequest&) { return FileDialogResult({path}); });
}

const QTemporaryDir& Scratch() {
  static const QTemporaryDir folder;
  return folder;
}
std::string ScratchPath(const char* name) {
  return QFile::encodeName(Scratch().filePath(name)).toStdString();
}

void BM_OpenList100k(benchmark::State& state) {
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
  if (Form1->ListBox1->Items()->Count() != 100'000) state.SkipWithError("the list file was not loaded");
}

void BM_Delete100kSelected(benchmark::State& state) {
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
  if (Form1->ListBox1->Items()->Count() != 0) state.SkipWithError("items were left");
}

// Every other item of 20,000 selected: each one moves.
void BM_MoveUp10kSelected(benchmark::State& state) {
  const std::vector<std::string> paths = SamplePaths("/samples", 20'000);
  for (auto _ : state) {
    state.PauseTiming();
    FillList(paths);
    Form1->ListBox1->Items()->BeginUpdate();
    for (int i = 1; i < 20'000; i += 2) Form1->ListBox1->SetSelected(i, true);
    Form1->ListBox1->Items()->EndUpdate();
    UpdateView();
    state.ResumeTiming();
    Form1->UpBitBtn->Click();
    UpdateView();
  }
  if (Form1->ListBox1->Items()->Strings(0) != paths[1]) state.SkipWithError("nothing moved");
}

void BM_Drop10kFiles(benchmark::State& state) {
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
  if (Form1->ListBox1->Items()->Count() != 10'000) state.SkipWithError("the drop was not taken");
}

bool WriteWav(const std::string& path, std::uint32_t sampleBytes) {
  QByteArray bytes(44 + sampleBytes, '\0');
  const auto put = [&](int at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  };
  bytes.replace(0, 4, "RIFF");
  put(4, 36 + sampleBytes, 4);
  bytes.replace(8, 8, "WAVEfmt ");
  put(16, 16, 4), put(20, 1, 2), put(22, 1, 2), put(24, 44100, 4), put(28, 88200, 4), put(32, 2, 2),
      put(34, 16, 2);
  bytes.replace(36, 4, "data");
  put(40, sampleBytes, 4);
  QFile file(QFile::decodeName(path.c_str()));
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// 2,000 samples of 20,000 sample bytes with a 4,410-byte silence file between
// each pair, as the engine's own benchmark joins them.
void ListJoinWorkload(benchmark::State& state) {
  static std::vector<std::string> samples;
  if (samples.empty()) {
    std::vector<std::string> paths;
    for (int i = 0; i < 2'000; ++i) paths.push_back(ScratchPath("") + "s" + std::to_string(i) + ".wav");
    const std::string silence = ScratchPath("mute.wav");
    bool written = WriteWav(silence, 4'410);
    for (const std::string& path : paths) written = written && WriteWav(path, 20'000);
    if (!written) return state.SkipWithError("cannot write the samples");
    samples = paths;
    // The silence file as the settings window's OK commits it.
    Form2->MuteWaveEdit->SetText(silence);
    Form2->NoMuteCheckBox->SetChecked(false);
    Form2->OkBitBtn->Click();
  }
  FillList(samples);
  Form1->OutWaveEdit->SetText(ScratchPath("joined.wav"));
}

void RunJoins(benchmark::State& state) {
  Application->SetMessageBoxResponder([](const MessageBoxRequest&) { return IDOK; });
  for (auto _ : state) {
    Form1->GoBitBtn->Click();
    UpdateView();
  }
  Application->SetMessageBoxResponder({});
}

void BM_Join2000WithSilence(benchmark::State& state) {
  ListJoinWorkload(state);
  RunJoins(state);
}

// The same click with the engine call answered at once: building the path
// array of 3,999 buffers and the window's busy state alone.
void BM_Join2000WithSilenceEngineLeftOut(benchmark::State& state) {
  ListJoinWorkload(state);
  const JoinFunction engine =
      SetJoinFunctionForTesting([](const char*, const char**, std::int32_t) { return true; });
  RunJoins(state);
  SetJoinFunctionForTesting(engine);
}

BENCHMARK(BM_OpenList100k)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Delete100kSelected)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MoveUp10kSelected)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Drop10kFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Join2000WithSilence)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Join2000WithSilenceEngineLeftOut)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qtApplication(argc, argv);
  Application->Initialize();
  Application->SetTitle("Chainaroo");
  Application->CreateForm(Form1);
  Application->CreateForm(Form2);
  Application->CreateForm(Form3);
  Form1->Show();
  UpdateView();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SetFileDialogResponder({});
  Application->DestroyComponents();
  return 0;
}

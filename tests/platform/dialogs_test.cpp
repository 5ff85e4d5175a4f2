// File dialogs: what Execute asks for, what it keeps, and the real Qt dialog that
// shows the settings and returns full paths.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "LayerForm.h"
#include "LayerTesting.h"
#include "qt/QtConvert.h"
#include "testsupport/FileDialogResponder.h"

namespace {

struct FilterCase {
    std::string filter;
    QStringList qt;
    friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.filter; }
};

class FilterTest : public testing::TestWithParam<FilterCase> { };

TEST_P(FilterTest, BecomesQtNameFilters)
{
    EXPECT_EQ(ToQtNameFilters(GetParam().filter), GetParam().qt);
}

// Labels and patterns alternate between the bars, and semicolons between patterns become spaces,
// so the third filter gives two entries. The pattern *.* turns into *, which also matches names
// without a dot, while a label *.* stays as it is.
INSTANTIATE_TEST_SUITE_P(Filters, FilterTest,
    testing::Values(FilterCase {"Wavファイル|*.wav", {"Wavファイル (*.wav)"}}, FilterCase {"*.*|*.*", {"*.* (*)"}},
        FilterCase {"Sounds|*.wav;*.wave|All|*.*", {"Sounds (*.wav *.wave)", "All (*)"}}, FilterCase {"", {}}));

// The real dialog, answered from inside its own modal loop.
struct RealDialogCase {
    const char* name;
    bool save;
    TOpenOptions options;
    std::string fileName; // preset, relative to the folder
    QString typed; // typed into the name box; empty: cancel
    // Expected mode: ExistingFiles with ofAllowMultiSelect, otherwise AnyFile, which lets a name
    // through that does not exist yet, such as new.wav.
    QFileDialog::FileMode mode;
    // Empty means that Execute must return false.
    std::vector<std::string> chosen; // relative to the folder
    friend void PrintTo(const RealDialogCase& c, std::ostream* os) { *os << c.name; }
};

// The multi-select row types b.wav before a.wav, so a sorted result would fail. "joined" has no
// extension and must come back as joined.wav through the default extension set in the test.
const RealDialogCase kRealDialogs[] = {
    {"OpenSeveralInTheTypedOrder", false, {ofAllowMultiSelect}, "", "\"b.wav\" \"a.wav\"", QFileDialog::ExistingFiles,
        {"b.wav", "a.wav"}},
    {"OpenOneThatNeedNotExist", false, {ofHideReadOnly}, "mute.wav", "new.wav", QFileDialog::AnyFile, {"new.wav"}},
    {"SaveAppendsTheDefaultExtension", true, {ofHideReadOnly}, "gattai.wav", "joined", QFileDialog::AnyFile,
        {"joined.wav"}},
    {"SaveOverAnExistingFileWithoutAsking", true, {ofHideReadOnly}, "", "a.wav", QFileDialog::AnyFile, {"a.wav"}},
    {"Cancelled", false, {ofAllowMultiSelect}, "", "", QFileDialog::ExistingFiles, {}},
};

class RealFileDialogTest : public testing::TestWithParam<RealDialogCase> { };

TEST_P(RealFileDialogTest, ShowsTheSettingsAndReturnsFullPaths)
{
    const RealDialogCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The files may be empty but must exist: ExistingFiles accepts no other names, and the row
    // that saves over a.wav needs something to replace.
    for (const char* name : {"a.wav", "b.wav"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const std::string dir = PathFromQt(folder.path());
    TComponent owner(nullptr);
    TOpenDialog* dialog = c.save ? new TSaveDialog(&owner) : new TOpenDialog(&owner);
    dialog->SetTitle("Pick");
    dialog->SetFilter("Wavファイル|*.wav");
    dialog->SetDefaultExt("wav");
    dialog->SetOptions(c.options);
    dialog->SetInitialDir(dir);
    dialog->SetFileName(c.fileName);

    QStringList filters;
    QString proposed, shownDir, title;
    QFileDialog::FileMode mode {};
    // Queued before Execute because that call blocks in the dialog's modal loop; the timer fires
    // inside the loop, when the dialog is the active modal widget. The captured locals outlive the
    // call.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        title = shown->windowTitle();
        filters = shown->nameFilters();
        mode = shown->fileMode();
        shownDir = shown->directory().path();
        // Read before anything is typed, since setText below overwrites the proposed name.
        proposed = shown->findChild<QLineEdit*>("fileNameEdit")->text();
        if (c.typed.isEmpty())
            return shown->reject();
        QLineEdit* nameBox = shown->findChild<QLineEdit*>("fileNameEdit");
        nameBox->setText(c.typed);
        // Return in the name box goes through the dialog's own acceptance, including its checks
        // and the default extension.
        QTest::keyClick(nameBox, Qt::Key_Return);
    });
    const bool confirmed = dialog->Execute();

    EXPECT_EQ(title, "Pick");
    EXPECT_EQ(filters, QStringList {"Wavファイル (*.wav)"});
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(shownDir, folder.path());
    // The box proposes the bare name, without the folder that SetInitialDir gave.
    EXPECT_EQ(proposed.toStdString(), c.fileName);
    EXPECT_EQ(confirmed, !c.chosen.empty());
    std::vector<std::string> chosen;
    for (const std::string& name : c.chosen)
        chosen.push_back(dir + "/" + name);
    // After a cancel only the false result and the settings shown are checked, not the file names.
    // Otherwise FileName must equal the first of Files, which is b.wav in the multi-select row.
    if (confirmed) {
        EXPECT_EQ(dialog->Files(), chosen);
        EXPECT_EQ(dialog->FileName(), chosen.front());
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, RealFileDialogTest, testing::ValuesIn(kRealDialogs),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Saves pictures of the program's three windows as the user sees them: the program
// starts as usual, then each window is opened through its button and grabbed.
//   strandlew_screenshot DIR   writes DIR/main-window.png, silence-settings.png, about.png
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <cstdio>

#include "AboutU.h"
#include "AppDriver.h"
#include "OptionU.h"
#include "ProgramHarness.h"
#include "StrandleU.h"
#include "testsupport/FormWidgets.h"

namespace {
bool Save(const TForm& form, const QString& path)
{
    QWidget* window = WindowOf(form);
    if (window == nullptr || !window->grab().save(path)) {
        std::fprintf(stderr, "strandlew_screenshot: cannot save %s\n", qPrintable(path));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: strandlew_screenshot DIR\n");
        return 2;
    }
    const QDir out(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    return RunInsideProgram(argc, argv, [&] {
        bool saved = Save(*Form1, out.filePath("main-window.png"));
        driver::Click(*Form1->SetOptBitBtn);
        saved = Save(*Form2, out.filePath("silence-settings.png")) && saved;
        driver::Click(*Form2->OkBitBtn);
        driver::Click(*Form1->BitBtn1);
        saved = Save(*Form3, out.filePath("about.png")) && saved;
        driver::Click(*Form3->BitBtn1);
        return saved ? 0 : 1;
    });
}

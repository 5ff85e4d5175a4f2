// The harness on the Qt backend: the QApplication the program makes, from the case
// program's arguments as the entry makes it from main()'s, and the body run from a
// timer once the main window is on the screen.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "ProgramHarness.h"
#include "StrandleU.h"
#include "classlib/Application.h"
#include "classlib/EntryPoint.h"
#include "entry/ProgramArguments.h"
#include "peers/WidgetSet.h"
#include "testsupport/FormWidgets.h"

int RunInsideProgram(int argc, char** argv, const std::function<int()>& body)
{
    // Qt takes its options out of these, and ParamStr reads what is left, as in the program.
    KeepProgramArguments(argc, argv);
    Application->Initialize();
    QTemporaryDir elsewhere;
    if (!elsewhere.isValid() || !QDir::setCurrent(elsewhere.path())) {
        std::fprintf(stderr, "cannot make an empty working directory\n");
        return 1;
    }
    int result = 1;
    QTimer::singleShot(0, qApp, [&] {
        if (Form1 == nullptr || !Form1->Visible()) {
            // Start-up failed and its exception display is showing: report it and let WinMain end.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            std::fprintf(stderr, "the program did not start: %s\n", box ? qPrintable(box->text()) : "no main window");
            if (box != nullptr)
                box->accept();
            return;
        }
        // What the window paints reaches the screen only once the window is exposed.
        if (!QTest::qWaitForWindowExposed(WindowOf(*Form1)))
            std::fprintf(stderr, "the main window was not exposed\n");
        result = body();
        Form1->Close();
    });
    const int exitCode = WinMain(nullptr, nullptr, nullptr, 1);
    // The program's end (entry/ProgramEnd.cpp): the forms, then Qt, while argc lives.
    Application->DestroyComponents();
    ReleaseWidgetSet();
    if (exitCode != 0) {
        std::fprintf(stderr, "WinMain returned %d, not 0\n", exitCode);
        return 1;
    }
    return result;
}

std::string ExecutableDirectory()
{
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() + "/";
}

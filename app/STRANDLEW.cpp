// The program's entry: the application object, its three windows and the loop.
#include "AboutU.h"
#include "OptionU.h"
#include "StrandleU.h"
#include "classlib/Application.h"
#include "classlib/Beep.h"
#include "classlib/EntryPoint.h"
#include "sound/NoServerBeep.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previousInstance*/, LPSTR /*commandLine*/, int /*showCommand*/)
{
    try {
        Application->Initialize();
        // Play one without a sound server rings the display's bell in place of its default sound.
        SetNoServerBeep(Beep);
        Application->SetTitle("Chainaroo");
        // Form2 must exist before the main window's first show, which writes into it.
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->CreateForm(Form3);
        Application->Run();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    }
    return 0;
}

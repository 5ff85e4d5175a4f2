// The Win32 backend's factory and services: the message loop (IsDialogMessage gives
// the forms their keyboard: Tab, access keys, Enter; work beside it drops the user's
// input: Win32BackgroundWork.cpp), message boxes, the common file dialogs and the
// program's resources.
#include <cstdio>
#include <cstring>
#include <vector>

#include "classlib/Exceptions.h"
#include "win32/Win32Artwork.h"
#include "win32/Win32BackgroundWork.h"
#include "win32/Win32Peer.h"
#include "win32/Win32Peers.h"
#include "win32/Win32Text.h"

// After <windows.h>, which the headers above bring.
#include <cderr.h>
#include <commctrl.h>
#include <commdlg.h>

namespace {

// "desc|pattern|desc|pattern" as the dialogs take it: NUL-separated, ending in two NULs.
std::string DialogFilter(const std::string& filter)
{
    if (filter.empty())
        return {};
    std::string result = ToCodePage(filter);
    for (char& c : result) {
        if (c == '|')
            c = '\0';
    }
    return result + std::string(2, '\0');
}

DWORD DialogFlags(const FileDialogRequest& request)
{
    DWORD flags = OFN_EXPLORER;
    const TOpenOptions options = request.Options;
    const std::pair<TOpenOption, DWORD> mapped[] = {
        {ofReadOnly, OFN_READONLY},
        {ofOverwritePrompt, OFN_OVERWRITEPROMPT},
        {ofHideReadOnly, OFN_HIDEREADONLY},
        {ofNoChangeDir, OFN_NOCHANGEDIR},
        {ofNoValidate, OFN_NOVALIDATE},
        {ofAllowMultiSelect, OFN_ALLOWMULTISELECT},
        {ofPathMustExist, OFN_PATHMUSTEXIST},
        {ofFileMustExist, OFN_FILEMUSTEXIST},
        {ofCreatePrompt, OFN_CREATEPROMPT},
        {ofShareAware, OFN_SHAREAWARE},
        {ofNoReadOnlyReturn, OFN_NOREADONLYRETURN},
        {ofNoTestFileCreate, OFN_NOTESTFILECREATE},
        {ofNoNetworkButton, OFN_NONETWORKBUTTON},
        {ofNoDereferenceLinks, OFN_NODEREFERENCELINKS},
        {ofEnableSizing, OFN_ENABLESIZING},
    };
    for (const auto& [option, flag] : mapped) {
        if (options.Contains(option))
            flags |= flag;
    }
    return flags;
}

constexpr char tooManyFiles[] = "Too many files were chosen at once. Choose fewer and add the rest in another step.";

// The chosen paths: one full path, or (several chosen) the folder and then the names,
// each ending in a NUL, the whole in two.
std::vector<std::string> ChosenFiles(const std::vector<char>& buffer)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at < buffer.size() && buffer[at] != '\0') {
        parts.emplace_back(&buffer[at], strnlen(&buffer[at], buffer.size() - at));
        at += parts.back().size() + 1;
    }
    if (parts.size() <= 1)
        return parts;
    // Windows fails with FNERR_BUFFERTOOSMALL when the names do not fit; Wine instead
    // returns those that fit and drops the rest. A list that left no room for one
    // more name may have been cut short: refused as Windows refuses it.
    if (at + MAX_PATH + 1 >= buffer.size())
        throw Exception(tooManyFiles);
    std::string folder = parts.front();
    if (folder.back() != '\\')
        folder += '\\';
    std::vector<std::string> files;
    for (std::size_t i = 1; i < parts.size(); ++i)
        files.push_back(folder + parts[i]);
    return files;
}

// A dialog that ends without a choice was cancelled, or failed: a failure is
// said, not taken for Cancel. fileName is the name the dialog was given.
void ThrowIfDialogFailed(const std::string& fileName)
{
    const DWORD error = CommDlgExtendedError();
    if (error == 0)
        return;
    if (error == FNERR_BUFFERTOOSMALL)
        throw Exception(tooManyFiles);
    if (error == FNERR_INVALIDFILENAME)
        throw Exception("The file name \"" + fileName + "\" is not valid.");
    char code[16];
    std::snprintf(code, sizeof code, "0x%04lX", static_cast<unsigned long>(error));
    throw Exception(std::string("The file dialog failed (common dialog error ") + code + ").");
}

class Win32WidgetSet final : public WidgetSet {
public:
    Win32WidgetSet() { Initialize(); }

    std::unique_ptr<FormPeer> CreateForm(FormCallbacks callbacks) override
    {
        return MakeWin32Form(std::move(callbacks));
    }
    std::unique_ptr<ButtonPeer> CreateButton(ButtonCallbacks callbacks) override
    {
        return MakeWin32Button(std::move(callbacks));
    }
    std::unique_ptr<EditPeer> CreateEdit(EditCallbacks callbacks) override
    {
        return MakeWin32Edit(std::move(callbacks));
    }
    std::unique_ptr<CheckBoxPeer> CreateCheckBox(CheckBoxCallbacks callbacks) override
    {
        return MakeWin32CheckBox(std::move(callbacks));
    }
    std::unique_ptr<LabelPeer> CreateLabel() override { return MakeWin32Label(); }
    std::unique_ptr<BevelPeer> CreateBevel() override { return MakeWin32Bevel(); }
    std::unique_ptr<ImagePeer> CreateImage() override { return MakeWin32Image(); }
    std::unique_ptr<ListBoxPeer> CreateListBox(const ListBoxSource& source, ListBoxCallbacks callbacks) override
    {
        return MakeWin32ListBox(source, std::move(callbacks));
    }

    void Initialize() override
    {
        INITCOMMONCONTROLSEX controls {sizeof controls, ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
    }

    void RunLoop() override
    {
        quit_ = false;
        MSG message;
        while (!quit_ && GetMessageW(&message, nullptr, 0, 0) > 0)
            Deliver(message);
    }
    // Ends the loop without WM_QUIT, which would also end the next modal box's loop.
    void Quit() override
    {
        quit_ = true;
        PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
    }
    void ProcessEvents() override
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            Deliver(message);
    }
    void Beep() override { MessageBeep(MB_OK); }
    void RunInBackground(const std::function<void()>& work) override
    {
        const bool wasDropping = dropInput_;
        dropInput_ = true;
        try {
            RunBesideMessageLoop(work, [this] { ProcessEvents(); });
        } catch (...) {
            dropInput_ = wasDropping;
            throw;
        }
        dropInput_ = wasDropping;
    }

    int ShowMessageBox(const MessageBoxRequest& request) override
    {
        return MessageBoxA(GetActiveWindow(), request.Text.c_str(), request.Caption.c_str(), request.Flags);
    }

    FileDialogResult ExecuteFileDialog(const FileDialogRequest& request) override
    {
        const std::string filter = DialogFilter(request.Filter);
        const std::string title = ToCodePage(request.Title);
        const std::string defaultExt = ToCodePage(request.DefaultExt);
        // Room for many names when several may be chosen; the dialog says when it needs more.
        std::vector<char> buffer(request.Options.Contains(ofAllowMultiSelect) ? 1 << 20 : MAX_PATH * 4, '\0');
        request.FileName.copy(buffer.data(), buffer.size() - 2);
        OPENFILENAMEA dialog {};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = GetActiveWindow();
        dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
        dialog.nFilterIndex = 1;
        dialog.lpstrFile = buffer.data();
        dialog.nMaxFile = static_cast<DWORD>(buffer.size());
        dialog.lpstrInitialDir = request.InitialDir.empty() ? nullptr : request.InitialDir.c_str();
        dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
        dialog.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
        dialog.Flags = DialogFlags(request);
        const BOOL chosen
            = request.Kind == FileDialogKind::Save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
        if (!chosen) {
            ThrowIfDialogFailed(request.FileName);
            return std::nullopt;
        }
        return ChosenFiles(buffer);
    }

    std::optional<std::string> ReadResource(const std::string& path) override { return ReadProgramResource(path); }

    bool ImageExists(const std::string& imageName) override
    {
        return ReadProgramResource(ArtworkPath(imageName, ".bmp")).has_value()
            || ReadProgramResource(ArtworkPath(imageName, ".ico")).has_value();
    }

    int ScreenPixelsPerInch() override { return ::ScreenPixelsPerInch(); }

private:
    void Deliver(MSG& message) const
    {
        if (dropInput_ && IsUserInput(message))
            return DropUserInput(message);
        if (HWND form = FormOfWindow(message.hwnd); form != nullptr && IsDialogMessageW(form, &message))
            return;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    bool quit_ = false;
    // While work runs in the background, the user's input is dropped.
    bool dropInput_ = false;
};

} // namespace

std::unique_ptr<WidgetSet> CreateDefaultWidgetSet()
{
    return std::make_unique<Win32WidgetSet>();
}

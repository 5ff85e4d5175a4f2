// The file dialogs: TOpenDialog and TSaveDialog.
// State: every setting and the last result (FileName, Files) live here; Execute hands
// a request to the backend, which shows its modal file dialog.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "classlib/Component.h"
#include "classlib/Set.h"

enum TOpenOption {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing,
};
using TOpenOptions = TSet<TOpenOption>;

enum class FileDialogKind { Open, Save };

// What Execute asks of the backend.
struct FileDialogRequest {
    FileDialogKind Kind = FileDialogKind::Open;
    std::string Title; // empty: the backend's own title
    std::string Filter; // "description|pattern|description|pattern..."
    std::string DefaultExt; // without the dot; appended to a typed name that has none
    std::string FileName; // proposed name (may be a full path)
    std::string InitialDir; // empty: the backend's choice
    TOpenOptions Options;
};
// The chosen full paths in order, or nothing when cancelled.
using FileDialogResult = std::optional<std::vector<std::string>>;

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* Owner);

    const std::string& Filter() const { return request_.Filter; }
    void SetFilter(const std::string& filter) { request_.Filter = filter; }
    const std::string& Title() const { return request_.Title; }
    void SetTitle(const std::string& title) { request_.Title = title; }
    const std::string& DefaultExt() const { return request_.DefaultExt; }
    void SetDefaultExt(const std::string& ext) { request_.DefaultExt = ext; }
    const std::string& FileName() const { return request_.FileName; }
    void SetFileName(const std::string& name) { request_.FileName = name; }
    const std::string& InitialDir() const { return request_.InitialDir; }
    void SetInitialDir(const std::string& dir) { request_.InitialDir = dir; }
    TOpenOptions Options() const { return request_.Options; }
    void SetOptions(TOpenOptions options) { request_.Options = options; }

    // The chosen full paths of the last confirmed Execute, in the dialog's order.
    const std::vector<std::string>& Files() const { return files_; }

    // Shows the dialog modally. True when confirmed: Files() holds the choice and
    // FileName() its first entry. False when cancelled: nothing changes.
    bool Execute();

protected:
    TOpenDialog(TComponent* Owner, FileDialogKind kind);

private:
    FileDialogRequest request_;
    std::vector<std::string> files_;
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* Owner);
};

#pragma once
// Driving the main window's commands as a user does: clicks on the real buttons,
// clicks and Ctrl+clicks in the real list view, file drops from the desktop, and
// answers to the file dialogs and message boxes the commands open.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/FileDialogResponder.h"
#include "testsupport/FormWidgets.h"
#include "testsupport/MessageBoxRecorder.h"

class QAbstractItemView;
class QWidget;
class TControl;
class TEdit;

// Paths as the program holds them (local 8-bit) and as Qt shows them.
std::string Local(const QString& path);
QString FromLocal(const std::string& path);

// The main window's sample list as the user sees and clicks it.
QAbstractItemView* ListView();
void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void DoubleClickRow(int row);
// Selects exactly `rows`: a click on the first, Ctrl+clicks on the others. With no
// rows the first item is clicked twice (the second time with Ctrl), so it stays
// current but nothing is selected.
void SelectRows(const QList<int>& rows);

// Fills the list directly (the state a test starts from) and clears its selection;
// `current` -1 leaves no current item.
void SetList(const QStringList& names, int current = -1);
QStringList ListNames();
QList<int> SelectedRows();

// Drops local files onto `target` as the desktop does: drag enter, then drop.
void DropFiles(QWidget* target, const QStringList& paths);
// The same with paths given as bytes, which need not be valid text: the file
// URLs carry them percent-encoded, as a file manager sends them.
void DropFiles(QWidget* target, const std::vector<std::string>& paths);

// Answers every file dialog with `answer`, paths as Qt shows them (nullopt:
// cancelled), and records what each asked.
class FileDialogAnswers : public FileDialogResponder {
public:
    explicit FileDialogAnswers(const std::optional<QStringList>& answer);
};

// Clicks `opener` and answers the real file dialog it opens: in `folder`, the
// name box set to `name` (several names quoted, as the dialog takes them), then
// OK. False when no file dialog came up.
bool ChooseInRealFileDialog(const TControl& opener, const QString& folder, const QString& name);

// Whole files as bytes; a file that cannot be read gives "<unreadable>". A path
// given as bytes is used as it is.
bool WriteFile(const std::string& path, const QByteArray& bytes);
bool WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

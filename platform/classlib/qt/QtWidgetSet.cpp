// The Qt backend's factory and services: the application object, the event loop
// (and work beside it: QtBackgroundWork.cpp), message boxes, file dialogs and the
// program's resources.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

#include "entry/ProgramArguments.h"
#include "qt/QtAccessible.h"
#include "qt/QtBackgroundWork.h"
#include "qt/QtPeer.h"
#include "qt/QtPeers.h"

namespace {

QMessageBox::Icon MessageBoxIcon(UINT flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons MessageBoxButtons(UINT flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

int MessageBoxAnswer(int button)
{
    switch (button) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDOK;
    }
}

// A short text would make the box narrower than its title, which the title bar then
// cuts: the box is made wide enough for the title in a bold font, with room for the
// title bar's buttons and margins. (QMessageBox lays itself out and ignores a minimum
// width; a spacer in its grid is the way to widen it.)
void FitTitle(QMessageBox& box)
{
    constexpr int kTitleBarRoom = 96;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int needed = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
            grid->columnCount());
}

QFileDialog::FileMode FileMode(const FileDialogRequest& request)
{
    if (request.Kind == FileDialogKind::Save)
        return QFileDialog::AnyFile;
    if (request.Options.Contains(ofAllowMultiSelect))
        return QFileDialog::ExistingFiles;
    return request.Options.Contains(ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
}

class QtWidgetSet final : public WidgetSet {
public:
    // Widgets need the application object: it exists from the backend's start.
    QtWidgetSet() { Initialize(); }

    std::unique_ptr<FormPeer> CreateForm(FormCallbacks callbacks) override { return MakeQtForm(std::move(callbacks)); }
    std::unique_ptr<ButtonPeer> CreateButton(ButtonCallbacks callbacks) override
    {
        return MakeQtButton(std::move(callbacks));
    }
    std::unique_ptr<EditPeer> CreateEdit(EditCallbacks callbacks) override { return MakeQtEdit(std::move(callbacks)); }
    std::unique_ptr<CheckBoxPeer> CreateCheckBox(CheckBoxCallbacks callbacks) override
    {
        return MakeQtCheckBox(std::move(callbacks));
    }
    std::unique_ptr<LabelPeer> CreateLabel() override { return MakeQtLabel(); }
    std::unique_ptr<BevelPeer> CreateBevel() override { return MakeQtBevel(); }
    std::unique_ptr<ImagePeer> CreateImage() override { return MakeQtImage(); }
    std::unique_ptr<ListBoxPeer> CreateListBox(const ListBoxSource& source, ListBoxCallbacks callbacks) override
    {
        return MakeQtListBox(source, std::move(callbacks));
    }

    void Initialize() override
    {
        // Qt takes its own options (-style, -platform, ...) out of main()'s arguments
        // in place: what is left is the program's (ParamStr).
        if (QApplication::instance() == nullptr)
            application_ = std::make_unique<QApplication>(KeptArgumentCount(), KeptArguments());
        // Only the main form's close ends the loop.
        QApplication::setQuitOnLastWindowClosed(false);
        QGuiApplication::setDesktopFileName(QStringLiteral(CHAINAROO_DESKTOP_FILE_NAME));
        InstallQtAccessibility();
    }

    void RunLoop() override { QApplication::exec(); }
    void Quit() override { QApplication::quit(); }
    void ProcessEvents() override { QApplication::processEvents(); }
    void Beep() override { QApplication::beep(); }
    void RunInBackground(const std::function<void()>& work) override { RunInBackgroundWithQt(work); }

    int ShowMessageBox(const MessageBoxRequest& request) override
    {
        QMessageBox box(
            MessageBoxIcon(request.Flags), ToQt(request.Caption), ToQt(request.Text), MessageBoxButtons(request.Flags));
        // Texts carry file names, which may look like markup: they are shown as written.
        box.setTextFormat(Qt::PlainText);
        FitTitle(box);
        box.setWindowModality(Qt::ApplicationModal);
        // Above the window it speaks for, without being its child: a child of a
        // disabled window would be disabled too.
        SetTransientParent(box, WindowForBoxes());
        return MessageBoxAnswer(box.exec());
    }

    FileDialogResult ExecuteFileDialog(const FileDialogRequest& request) override
    {
        const bool save = request.Kind == FileDialogKind::Save;
        QString title = ToQt(request.Title);
        if (title.isEmpty())
            title = save ? QStringLiteral("Save As") : QStringLiteral("Open");
        QFileDialog dialog(QApplication::activeWindow(), title);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(FileMode(request));
        if (save && !request.Options.Contains(ofOverwritePrompt))
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        const QStringList filters = ToQtNameFilters(request.Filter);
        if (!filters.isEmpty())
            dialog.setNameFilters(filters);
        if (!request.DefaultExt.empty())
            dialog.setDefaultSuffix(ToQt(request.DefaultExt));
        // A file name with a folder in it opens that folder.
        QString directory = PathToQt(request.InitialDir);
        QString name = PathToQt(request.FileName);
        if (name.contains(QLatin1Char('/'))) {
            const QFileInfo info(name);
            directory = info.absolutePath();
            name = info.fileName();
        }
        if (!directory.isEmpty())
            dialog.setDirectory(directory);
        if (!name.isEmpty())
            dialog.selectFile(name);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        std::vector<std::string> files;
        for (const QString& file : dialog.selectedFiles())
            files.push_back(PathFromQt(file));
        return files;
    }

    std::optional<std::string> ReadResource(const std::string& path) override
    {
        QFile file(QStringLiteral(":/") + ToQt(path));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll().toStdString();
    }

    bool ImageExists(const std::string& imageName) override { return QFile::exists(ImagePath(imageName)); }

private:
    std::unique_ptr<QApplication> application_;
};

} // namespace

std::unique_ptr<WidgetSet> CreateDefaultWidgetSet()
{
    return std::make_unique<QtWidgetSet>();
}

#include "CommandTesting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <fstream>

#include "StrandleU.h"
#include "testsupport/DropSender.h"
#include "testsupport/FormWidgets.h"

std::string Local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}
QString FromLocal(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QAbstractItemView* ListView()
{
    return qobject_cast<QAbstractItemView*>(WidgetOf(*Form1->ListBox1));
}

namespace {
QPoint RowCentre(QAbstractItemView& view, int row)
{
    const QModelIndex index = view.model()->index(row, 0);
    view.scrollTo(index);
    return view.visualRect(index).center();
}
} // namespace

void ClickRow(int row, Qt::KeyboardModifiers modifiers)
{
    QAbstractItemView* view = ListView();
    QVERIFY(view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, RowCentre(*view, row));
}

void DoubleClickRow(int row)
{
    QAbstractItemView* view = ListView();
    QVERIFY(view);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(*view, row));
}

void SelectRows(const QList<int>& rows)
{
    if (rows.isEmpty()) {
        if (Form1->ListBox1->Items()->Count() == 0)
            return;
        ClickRow(0);
        ClickRow(0, Qt::ControlModifier);
        return;
    }
    ClickRow(rows.front());
    for (int row : rows.mid(1))
        ClickRow(row, Qt::ControlModifier);
}

void SetList(const QStringList& names, int current)
{
    TListBox& list = *Form1->ListBox1;
    list.Items()->Clear();
    for (const QString& name : names)
        list.Items()->Add(Local(name));
    list.ClearSelection();
    list.SetItemIndex(current);
}

QStringList ListNames()
{
    QStringList names;
    const TStrings& items = *Form1->ListBox1->Items();
    for (int i = 0; i < items.Count(); ++i)
        names << FromLocal(items.Strings(i));
    return names;
}

QList<int> SelectedRows()
{
    QList<int> rows;
    for (int i = 0; i < Form1->ListBox1->Items()->Count(); ++i) {
        if (Form1->ListBox1->Selected(i))
            rows << i;
    }
    return rows;
}

namespace {
void DropFilesAt(QWidget* target, const QList<QUrl>& urls)
{
    QVERIFY(target);
    const DropOutcome outcome = SendDrop(*target, QPointF(target->rect().center()), urls);
    QVERIFY2(outcome.Entered, "the window refused to take the files");
    QVERIFY(outcome.Dropped);
}
} // namespace

void DropFiles(QWidget* target, const QStringList& paths)
{
    DropFilesAt(target, FileUrls(paths));
}

void DropFiles(QWidget* target, const std::vector<std::string>& paths)
{
    DropFilesAt(target, FileUrls(paths));
}

namespace {
FileDialogResult LocalPaths(const std::optional<QStringList>& answer)
{
    if (!answer)
        return std::nullopt;
    std::vector<std::string> chosen;
    for (const QString& path : *answer)
        chosen.push_back(Local(path));
    return chosen;
}
} // namespace

FileDialogAnswers::FileDialogAnswers(const std::optional<QStringList>& answer) : FileDialogResponder(LocalPaths(answer))
{
}

bool ChooseInRealFileDialog(const TControl& opener, const QString& folder, const QString& name)
{
    bool seen = false;
    QTimer::singleShot(0, qApp, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* nameBox = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (nameBox == nullptr)
            return;
        seen = true;
        dialog->setDirectory(folder);
        // What the dialog proposes is selected in its file view; a name put in over
        // it would be added to that selection.
        for (auto* view : dialog->findChildren<QAbstractItemView*>())
            view->clearSelection();
        // Pasted rather than typed: the name box's completer would add to typed keys.
        nameBox->setText(name);
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    Click(opener);
    return seen;
}

bool WriteFile(const std::string& path, const QByteArray& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    return file.write(bytes.constData(), bytes.size()) && file.flush();
}
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    return WriteFile(Local(path), bytes);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

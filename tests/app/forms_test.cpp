// The three windows as their form descriptions build them: window settings, every
// control's kind, caption, place, size and tab order, the dialogs' settings, and what
// the user sees of them on screen. Runs inside the started program.
#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "AboutU.h"
#include "OptionU.h"
#include "ProgramHarness.h"
#include "StrandleU.h"
#include "chainaroo_version.h"
#include "classlib/Application.h"
#include "testsupport/FormWidgets.h"

Q_DECLARE_METATYPE(TForm*)
Q_DECLARE_METATYPE(TOpenDialog*)
Q_DECLARE_METATYPE(TBorderStyle)
Q_DECLARE_METATYPE(TBorderIcons)
Q_DECLARE_METATYPE(TOpenOptions)

namespace {
constexpr int kAutoSized = -1; // labels take the width of their text
constexpr int kNoTab = -1;

using KindTest = std::function<bool(TComponent*)>;
template <class T> KindTest Is()
{
    return [](TComponent* c) { return dynamic_cast<T*>(c) != nullptr; };
}

// The text a control shows: an edit box's text, otherwise its caption.
QString ShownText(const TControl& control)
{
    if (const auto* edit = dynamic_cast<const TEdit*>(&control))
        return QString::fromUtf8(edit->Text());
    return QString::fromUtf8(control.Caption());
}

bool HasUserEvent(const TControl& control)
{
    if (const auto* list = dynamic_cast<const TListBox*>(&control))
        return static_cast<bool>(list->OnDblClick);
    return static_cast<bool>(control.OnClick);
}
} // namespace

Q_DECLARE_METATYPE(KindTest)
Q_DECLARE_METATYPE(TLabel*)
Q_DECLARE_METATYPE(TBitBtn*)
Q_DECLARE_METATYPE(TBitBtnKind)

class FormsTest : public QObject {
    Q_OBJECT

private slots:
    void windowSettings_data()
    {
        QTest::addColumn<TForm*>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("bounds"); // designed position and client size
        QTest::addColumn<TBorderStyle>("borderStyle");
        QTest::addColumn<TBorderIcons>("borderIcons");
        QTest::addColumn<QString>("icon");
        QTest::newRow("main") << static_cast<TForm*>(Form1) << "Chainaroo" << QRect(287, 189, 456, 433) << bsSingle
                              << TBorderIcons {biSystemMenu, biMinimize} << "program-icon.xpm";
        QTest::newRow("silence") << static_cast<TForm*>(Form2) << "Set Mute" << QRect(430, 464, 322, 115)
                                 << bsToolWindow << TBorderIcons {} << "program-icon.xpm";
        QTest::newRow("about") << static_cast<TForm*>(Form3) << "About" << QRect(359, 320, 369, 184) << bsSingle
                               << TBorderIcons {} << "";
    }
    void windowSettings()
    {
        QFETCH(TForm*, form);
        QFETCH(QString, caption);
        QFETCH(QRect, bounds);
        QFETCH(TBorderStyle, borderStyle);
        QFETCH(TBorderIcons, borderIcons);
        QFETCH(QString, icon);

        QCOMPARE(QString::fromUtf8(form->Caption()), caption);
        QCOMPARE(QRect(form->Left(), form->Top(), form->ClientWidth(), form->ClientHeight()), bounds);
        QCOMPARE(form->BorderStyle(), borderStyle);
        QVERIFY(form->BorderIcons() == borderIcons);
        QCOMPARE(QString::fromStdString(form->Icon()), icon);
        const TFont& font = *form->Font();
        QCOMPARE(QString::fromStdString(font.Name()), QStringLiteral("Arial"));
        QCOMPARE(font.Height(), -12);
        QCOMPARE(font.Charset(), ANSI_CHARSET);
        QCOMPARE(font.Color(), clWindowText);
        QVERIFY(font.Style().Empty());

        QWidget* window = WindowOf(*form);
        QVERIFY2(window, qPrintable("no window titled " + caption));
        QCOMPARE(window->size(), bounds.size());
        QCOMPARE(window->minimumSize(), bounds.size()); // fixed size: the border cannot resize
        QCOMPARE(window->maximumSize(), bounds.size());
        QCOMPARE(window->pos(), bounds.topLeft());
        // The program icon is drawn at both sizes the desktop asks for.
        const QList<QSize> iconSizes = window->windowIcon().availableSizes();
        QCOMPARE(iconSizes.contains(QSize(32, 32)), !icon.isEmpty());
        QCOMPARE(iconSizes.contains(QSize(16, 16)), !icon.isEmpty());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), borderIcons.Contains(biMinimize));
        QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), borderIcons.Contains(biSystemMenu));
        if (!icon.isEmpty())
            QVERIFY(!window->windowIcon().isNull());
        // "Arial" must come out as a font with Arial's metrics.
        const QFontInfo shown(window->font());
        QVERIFY2(shown.family() == "Arial" || shown.family() == "Liberation Sans", qPrintable(shown.family()));
        QCOMPARE(shown.pixelSize(), 12);
    }

    void controls_data()
    {
        QTest::addColumn<TForm*>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<KindTest>("isKind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("bounds"); // width kAutoSized: sized to the text, in the font at hand
        QTest::addColumn<int>("tabOrder");
        QTest::addColumn<bool>("hasEvent");
        auto row
            = [](TForm* form, const char* name, KindTest kind, const char* text, QRect bounds, int tab, bool event) {
                  QTest::newRow(qPrintable(QString::fromStdString(form->Name()) + "." + name))
                      << form << QString(name) << kind << QString::fromUtf8(text) << bounds << tab << event;
              };
        TForm* main = Form1;
        row(main, "OutWaveEdit", Is<TEdit>(), "linked.wav", {16, 24, 345, 23}, 0, false);
        row(main, "OutWaveBitBtn", Is<TBitBtn>(), "&Save to...", {368, 24, 73, 25}, 1, true);
        row(main, "GoBitBtn", Is<TBitBtn>(), "&Go!", {360, 376, 89, 49}, 2, true);
        row(main, "PlayBitBtn", Is<TBitBtn>(), "&Play one", {368, 240, 75, 25}, 3, true);
        row(main, "AddBitBtn", Is<TBitBtn>(), "&Add...", {368, 72, 75, 25}, 4, true);
        row(main, "DelBitBtn", Is<TBitBtn>(), "De&l", {368, 104, 75, 25}, 5, true);
        row(main, "UpBitBtn", Is<TBitBtn>(), "&Up", {368, 152, 75, 25}, 6, true);
        row(main, "DownBitBtn", Is<TBitBtn>(), "&Down", {368, 184, 75, 25}, 7, true);
        row(main, "SetOptBitBtn", Is<TBitBtn>(), "&Config...", {280, 400, 59, 25}, 8, true);
        row(main, "ListBox1", Is<TListBox>(), "", {16, 72, 337, 297}, 9, true);
        row(main, "ListOpenBitBtn", Is<TBitBtn>(), "&Open List...", {16, 384, 89, 25}, 10, true);
        row(main, "ListSaveBitBtn", Is<TBitBtn>(), "&Save List...", {112, 384, 89, 25}, 11, true);
        row(main, "BitBtn1", Is<TBitBtn>(), "A&bout...", {224, 400, 49, 25}, 12, true);
        row(main, "Label1", Is<TLabel>(), "Output Filename", {8, 8, kAutoSized, 15}, kNoTab, false);
        row(main, "Bevel1", Is<TBevel>(), "", {8, 56, 441, 1}, kNoTab, false);
        TForm* silence = Form2;
        row(silence, "MuteWaveEdit", Is<TEdit>(), nullptr, {16, 40, 209, 23}, 0, false);
        row(silence, "MuteOpenBitBtn", Is<TBitBtn>(), "Set...", {241, 40, 65, 25}, 1, true);
        row(silence, "OkBitBtn", Is<TBitBtn>(), "OK", {208, 80, 75, 25}, 2, true);
        row(silence, "NoMuteCheckBox", Is<TCheckBox>(), "Don't put silence", {40, 88, 137, 17}, 3, true);
        row(silence, "Label1", Is<TLabel>(), "Silent sample file to put between each samples", {16, 16, kAutoSized, 15},
            kNoTab, false);
        TForm* about = Form3;
        row(about, "Bevel1", Is<TBevel>(), "", {8, 8, 353, 169}, kNoTab, false);
        row(about, "Image1", Is<TImage>(), "", {24, 16, 129, 129}, kNoTab, false);
        row(about, "BitBtn1", Is<TBitBtn>(), "OK", {168, 16, 185, 41}, 0, true);
        row(about, "Label3", Is<TLabel>(), "Icon Designed & drafted by", {168, 72, kAutoSized, 15}, kNoTab, false);
        row(about, "Label4", Is<TLabel>(), "The Chainaroo team", {184, 96, kAutoSized, 15}, kNoTab, false);
        row(about, "Label1", Is<TLabel>(), "Programmed by", {168, 120, kAutoSized, 15}, kNoTab, false);
        row(about, "Label2", Is<TLabel>(), "The Chainaroo team", {184, 144, kAutoSized, 15}, kNoTab, false);
        row(about, "Label5", Is<TLabel>(), "Version " CHAINAROO_VERSION, {48, 152, kAutoSized, 15}, kNoTab, false);
    }
    void controls()
    {
        QFETCH(TForm*, form);
        QFETCH(QString, name);
        QFETCH(KindTest, isKind);
        QFETCH(QString, text);
        QFETCH(QRect, bounds);
        QFETCH(int, tabOrder);
        QFETCH(bool, hasEvent);

        auto* control = dynamic_cast<TControl*>(form->FindComponent(name.toStdString()));
        QVERIFY2(control, "no control of that name");
        QVERIFY2(isKind(control), "control of another class");
        if (!text.isNull())
            QCOMPARE(ShownText(*control), text);
        QCOMPARE(control->Left(), bounds.left());
        QCOMPARE(control->Top(), bounds.top());
        if (bounds.width() != kAutoSized) {
            QCOMPARE(control->Width(), bounds.width());
            QCOMPARE(control->Height(), bounds.height());
        }
        if (auto* focusable = dynamic_cast<TWinControl*>(control))
            QCOMPARE(focusable->TabOrder(), tabOrder);
        QCOMPARE(HasUserEvent(*control), hasEvent);
        QVERIFY(control->Enabled());

        QWidget* widget = WidgetOf(*control);
        QVERIFY2(widget, qPrintable("nothing shown for " + DescribeLookup(*control)));
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            QCOMPARE(button->text(), text);
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            QCOMPARE(edit->text(), ShownText(*control));
    }

    // Sized to its text: wide enough for the whole caption in the label's own font.
    void labelsFitTheirText()
    {
        for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(Form2), static_cast<TForm*>(Form3)}) {
            for (int i = 0; i < form->ComponentCount(); ++i) {
                auto* label = dynamic_cast<TLabel*>(form->Components(i));
                if (label == nullptr)
                    continue;
                QWidget* widget = WidgetOf(*label);
                QVERIFY2(widget, qPrintable(DescribeLookup(*label)));
                const int needed = widget->fontMetrics().horizontalAdvance(QString::fromUtf8(label->Caption()));
                QVERIFY2(
                    label->Width() >= needed - 1 && label->Width() <= needed + 4, qPrintable(DescribeLookup(*label)));
                QVERIFY2(label->Height() >= widget->fontMetrics().height(), qPrintable(DescribeLookup(*label)));
            }
        }
    }

    void creditFonts_data()
    {
        QTest::addColumn<TLabel*>("label");
        QTest::addColumn<int>("color"); // a TColor
        QTest::newRow("icon credit") << Form3->Label4 << clBlack;
        QTest::newRow("program credit") << Form3->Label2 << clWindowText;
    }
    void creditFonts()
    {
        QFETCH(TLabel*, label);
        QFETCH(int, color);
        QVERIFY(!label->ParentFont());
        QVERIFY(label->Font()->Style() == TFontStyles {fsBold});
        QCOMPARE(label->Font()->Color(), color);
        QCOMPARE(QString::fromStdString(label->Font()->Name()), QStringLiteral("Arial"));
        QCOMPARE(label->Font()->Height(), -12);
        QWidget* widget = WidgetOf(*label);
        QVERIFY2(widget, qPrintable(DescribeLookup(*label)));
        QVERIFY(QFontInfo(widget->font()).bold());
        QVERIFY(!QFontInfo(WidgetOf(*Form3->Label1)->font()).bold());
    }

    void ampersandShownInHeading() { QVERIFY(!Form3->Label3->ShowAccelChar()); }

    void listSettings()
    {
        QVERIFY(Form1->ListBox1->MultiSelect());
        QVERIFY(Form1->ListBox1->ExtendedSelect());
        QCOMPARE(Form1->ListBox1->ItemHeight(), 15);
        QCOMPARE(Form1->ListBox1->Items()->Count(), 0);
    }

    void buttonSettings_data()
    {
        QTest::addColumn<TBitBtn*>("button");
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<int>("glyphs");
        QTest::addColumn<TBitBtnKind>("kind");
        QTest::newRow("Save to") << Form1->OutWaveBitBtn << "open-folder.xpm" << 1 << bkCustom;
        QTest::newRow("Play one") << Form1->PlayBitBtn << "play.xpm" << 2 << bkCustom;
        QTest::newRow("Up") << Form1->UpBitBtn << "up-arrow.xpm" << 2 << bkCustom;
        QTest::newRow("Down") << Form1->DownBitBtn << "down-arrow.xpm" << 2 << bkCustom;
        QTest::newRow("Go") << Form1->GoBitBtn << "" << 1 << bkCustom;
        QTest::newRow("Set") << Form2->MuteOpenBitBtn << "open-folder.xpm" << 1 << bkCustom;
        QTest::newRow("silence OK") << Form2->OkBitBtn << "" << 1 << bkOK;
        QTest::newRow("About OK") << Form3->BitBtn1 << "" << 1 << bkOK;
    }
    void buttonSettings()
    {
        QFETCH(TBitBtn*, button);
        QFETCH(QString, glyph);
        QFETCH(int, glyphs);
        QFETCH(TBitBtnKind, kind);
        QCOMPARE(QString::fromStdString(button->Glyph()), glyph);
        QCOMPARE(button->NumGlyphs(), glyphs);
        QCOMPARE(button->Kind(), kind);
        QCOMPARE(button->Default(), kind == bkOK);
        auto* widget = qobject_cast<QAbstractButton*>(WidgetOf(*button));
        QVERIFY2(widget, qPrintable(DescribeLookup(*button)));
        QCOMPARE(widget->icon().isNull(), glyph.isEmpty() && kind == bkCustom);
    }

    void dialogs_data()
    {
        QTest::addColumn<TOpenDialog*>("dialog");
        QTest::addColumn<bool>("isSaveDialog");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("defaultExt");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<TOpenOptions>("options");
        const QString wavFiles = QString::fromUtf8("Wavファイル|*.wav");
        QTest::newRow("Add") << Form1->OpenDialog1 << false << QString::fromUtf8("リストへの追加") << wavFiles << "wav"
                             << "" << TOpenOptions {ofAllowMultiSelect};
        QTest::newRow("Save to") << static_cast<TOpenDialog*>(Form1->SaveDialog1) << true
                                 << QString::fromUtf8("出力ファイル") << wavFiles << "wav"
                                 << "gattai.wav" << TOpenOptions {ofHideReadOnly};
        QTest::newRow("Open List") << Form1->OpenDialog2 << false << ""
                                   << "*.*|*.*"
                                   << ""
                                   << "" << TOpenOptions {ofHideReadOnly};
        QTest::newRow("Save List") << static_cast<TOpenDialog*>(Form1->SaveDialog2) << true << ""
                                   << "*.*|*.*"
                                   << ""
                                   << "" << TOpenOptions {ofHideReadOnly};
        QTest::newRow("silence file") << Form2->OpenDialog1 << false << ""
                                      << "*.wav|*.wav"
                                      << ""
                                      << "mute.wav" << TOpenOptions {ofHideReadOnly};
    }
    void dialogs()
    {
        QFETCH(TOpenDialog*, dialog);
        QFETCH(bool, isSaveDialog);
        QFETCH(QString, title);
        QFETCH(QString, filter);
        QFETCH(QString, defaultExt);
        QFETCH(QString, fileName);
        QFETCH(TOpenOptions, options);
        QCOMPARE(dynamic_cast<TSaveDialog*>(dialog) != nullptr, isSaveDialog);
        QCOMPARE(QString::fromUtf8(dialog->Title()), title);
        QCOMPARE(QString::fromUtf8(dialog->Filter()), filter);
        QCOMPARE(QString::fromStdString(dialog->DefaultExt()), defaultExt);
        QCOMPARE(QString::fromStdString(dialog->FileName()), fileName);
        QVERIFY(dialog->Options() == options);
    }

    // Tab walks the focusable controls in their tab order and wraps round.
    void tabOrder_data()
    {
        QTest::addColumn<TForm*>("form");
        QTest::addColumn<TBitBtn*>("opener");
        QTest::addColumn<TBitBtn*>("closer");
        QTest::newRow("main") << static_cast<TForm*>(Form1) << static_cast<TBitBtn*>(nullptr)
                              << static_cast<TBitBtn*>(nullptr);
        QTest::newRow("silence") << static_cast<TForm*>(Form2) << Form1->SetOptBitBtn << Form2->OkBitBtn;
    }
    void tabOrder()
    {
        QFETCH(TForm*, form);
        QFETCH(TBitBtn*, opener);
        QFETCH(TBitBtn*, closer);
        if (opener != nullptr)
            QTest::mouseClick(WidgetOf(*opener), Qt::LeftButton);
        QWidget* window = WindowOf(*form);
        QVERIFY(window && window->isVisible());
        std::vector<TWinControl*> chain;
        for (int i = 0; i < form->ComponentCount(); ++i) {
            auto* control = dynamic_cast<TWinControl*>(form->Components(i));
            if (control != nullptr && control->TabOrder() >= 0)
                chain.push_back(control);
        }
        std::sort(chain.begin(), chain.end(), [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
        QVERIFY(!chain.empty());

        QApplication::setActiveWindow(window);
        WidgetOf(*chain.front())->setFocus(Qt::OtherFocusReason);
        for (std::size_t step = 1; step <= chain.size(); ++step) {
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
            TWinControl* expected = chain[step % chain.size()];
            QVERIFY2(window->focusWidget() == WidgetOf(*expected),
                qPrintable("Tab did not reach " + QString::fromStdString(expected->Name())));
        }
        if (closer != nullptr)
            QTest::mouseClick(WidgetOf(*closer), Qt::LeftButton);
        QVERIFY(Form1->Enabled());
    }
};

int main(int argc, char** argv)
{
    return RunInsideProgram(argc, argv, [&] {
        FormsTest tests;
        return QTest::qExec(&tests, argc, argv);
    });
}

#include "forms_test.moc"

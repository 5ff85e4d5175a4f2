// What Qt makes of the three windows' settings: fixed sizes, title bar buttons and
// icons as window flags, fonts as Qt resolves them, labels sized to their text,
// button glyphs as icons, text colours under a dark palette, the About picture on
// screens of different pixel ratios, what a screen reader is told of each control,
// the empty list's focus mark and the message box's width. (The windows as loaded,
// backend-neutral: forms_test.)
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include "AboutU.h"
#include "AppDriver.h"
#include "OptionU.h"
#include "ProgramHarness.h"
#include "StrandleU.h"
#include "classlib/Application.h"
#include "system/MessageBoxFlags.h"
#include "testsupport/FormWidgets.h"

Q_DECLARE_METATYPE(TForm*)
Q_DECLARE_METATYPE(TBitBtn*)
Q_DECLARE_METATYPE(TLabel*)
Q_DECLARE_METATYPE(TControl*)

namespace {
QAccessibleInterface* AccessibleOf(QWidget* widget)
{
    return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}
} // namespace

class FormsQtTest : public QObject {
    Q_OBJECT

private slots:
    void windowFlags_data()
    {
        QTest::addColumn<TForm*>("form");
        QTest::newRow("main") << static_cast<TForm*>(Form1);
        QTest::newRow("silence") << static_cast<TForm*>(Form2);
        QTest::newRow("about") << static_cast<TForm*>(Form3);
    }
    void windowFlags()
    {
        QFETCH(TForm*, form);
        const QSize clientSize(form->ClientWidth(), form->ClientHeight());
        const bool hasIcon = !form->Icon().empty();
        QWidget* window = WindowOf(*form);
        QVERIFY2(window, qPrintable(QString::fromUtf8(form->Caption())));
        QCOMPARE(window->minimumSize(), clientSize); // fixed size: the border cannot resize
        QCOMPARE(window->maximumSize(), clientSize);
        // The program icon is drawn at both sizes the desktop asks for.
        const QList<QSize> iconSizes = window->windowIcon().availableSizes();
        QCOMPARE(iconSizes.contains(QSize(32, 32)), hasIcon);
        QCOMPARE(iconSizes.contains(QSize(16, 16)), hasIcon);
        if (hasIcon)
            QVERIFY(!window->windowIcon().isNull());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), form->BorderIcons().Contains(biMinimize));
        QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), form->BorderIcons().Contains(biSystemMenu));
        // "Arial" must come out as a font with Arial's metrics.
        const QFontInfo shown(window->font());
        QVERIFY2(shown.family() == "Arial" || shown.family() == "Liberation Sans", qPrintable(shown.family()));
        QCOMPARE(shown.pixelSize(), 12);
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

    void creditsBold_data()
    {
        QTest::addColumn<TLabel*>("label");
        QTest::newRow("icon credit") << Form3->Label4;
        QTest::newRow("program credit") << Form3->Label2;
    }
    void creditsBold()
    {
        QFETCH(TLabel*, label);
        QWidget* widget = WidgetOf(*label);
        QVERIFY2(widget, qPrintable(DescribeLookup(*label)));
        QVERIFY(QFontInfo(widget->font()).bold());
        QVERIFY(!QFontInfo(WidgetOf(*Form3->Label1)->font()).bold());
    }

    // Under a dark palette every label's text takes the palette's light text colour:
    // the icon credit's designed black included, which would be unreadable there.
    void labelsFollowDarkPalette()
    {
        const QPalette light = QApplication::palette();
        QPalette dark = light;
        dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
        dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
        QApplication::setPalette(dark);
        QApplication::processEvents();
        for (TLabel* label : {Form3->Label1, Form3->Label2, Form3->Label3, Form3->Label4, Form3->Label5}) {
            QWidget* widget = WidgetOf(*label);
            QVERIFY2(widget, qPrintable(DescribeLookup(*label)));
            QVERIFY2(widget->palette().color(QPalette::WindowText) == dark.color(QPalette::WindowText),
                qPrintable(DescribeLookup(*label)));
        }
        QApplication::setPalette(light);
        QApplication::processEvents();
        QCOMPARE(WidgetOf(*Form3->Label4)->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    // The About picture is drawn from the rendering of the program's SVG icon that
    // fits the screen's pixel ratio, pixel for pixel, not from the 32-pixel icon
    // scaled up. (ctest also runs this case at QT_SCALE_FACTOR=2.)
    void aboutPictureDrawnFromRendering()
    {
        QWidget* picture = WidgetOf(*Form3->Image1);
        QVERIFY2(picture, qPrintable(DescribeLookup(*Form3->Image1)));
        QCOMPARE(picture->size(), QSize(129, 129));
        const qreal ratio = picture->devicePixelRatioF();
        QVERIFY(ratio == 1 || ratio == 2);
        const QImage drawn = picture->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QString name = ratio == 2 ? ":/artwork/program-icon-258.png" : ":/artwork/program-icon-129.png";
        const QImage rendering = QImage(name).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(drawn.size(), rendering.size());
        // Where the rendering is opaque the window shows exactly its pixels (elsewhere
        // the window's background shows through).
        int differing = 0;
        for (int y = 0; y < rendering.height(); ++y) {
            for (int x = 0; x < rendering.width(); ++x) {
                const QRgb expected = rendering.pixel(x, y);
                if (qAlpha(expected) == 255 && drawn.pixel(x, y) != expected)
                    ++differing;
            }
        }
        QCOMPARE(differing, 0);
    }

    // What a screen reader is told: each control's role and name (a box by its
    // label, the list and the picture by their hints), the list's several selected
    // items, the default buttons, each window as a frame or a dialog, modal while the
    // main window is disabled, and the application's name.
    void accessibleNamesAndRoles_data()
    {
        QTest::addColumn<TControl*>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("output name") << static_cast<TControl*>(Form1->OutWaveEdit)
                                     << static_cast<int>(QAccessible::EditableText) << "Output Filename";
        QTest::newRow("sample list") << static_cast<TControl*>(Form1->ListBox1) << static_cast<int>(QAccessible::List)
                                     << "Samples to join, in order";
        QTest::newRow("silence file") << static_cast<TControl*>(Form2->MuteWaveEdit)
                                      << static_cast<int>(QAccessible::EditableText)
                                      << "Silent sample file to put between each samples";
        QTest::newRow("About picture") << static_cast<TControl*>(Form3->Image1)
                                       << static_cast<int>(QAccessible::Graphic) << "Chainaroo";
        QTest::newRow("Set Mute OK") << static_cast<TControl*>(Form2->OkBitBtn) << static_cast<int>(QAccessible::Button)
                                     << "OK";
    }
    void accessibleNamesAndRoles()
    {
        QFETCH(TControl*, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QAccessibleInterface* accessible = AccessibleOf(WidgetOf(*control));
        QVERIFY2(accessible, qPrintable(DescribeLookup(*control)));
        QCOMPARE(static_cast<int>(accessible->role()), role);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }
    void accessibleStates()
    {
        for (TBitBtn* ok : {Form2->OkBitBtn, Form3->BitBtn1}) {
            QAccessibleInterface* button = AccessibleOf(WidgetOf(*ok));
            QVERIFY2(button, qPrintable(DescribeLookup(*ok)));
            QVERIFY(button->state().defaultButton);
        }
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        QCOMPARE(application->text(QAccessible::Name), QStringLiteral("Chainaroo"));
        QCOMPARE(application->role(), QAccessible::Application);

        QAccessibleInterface* main = AccessibleOf(WindowOf(*Form1));
        QVERIFY(main);
        QCOMPARE(main->role(), QAccessible::Window);
        QCOMPARE(main->text(QAccessible::Name), QStringLiteral("Chainaroo"));
        QVERIFY(!main->state().modal);
        QVERIFY(application->indexOfChild(main) >= 0);
        for (const auto& [opener, form] : {std::pair {Form1->SetOptBitBtn, static_cast<TForm*>(Form2)},
                 std::pair {Form1->BitBtn1, static_cast<TForm*>(Form3)}}) {
            driver::Click(*opener);
            QAccessibleInterface* window = AccessibleOf(WindowOf(*form));
            QVERIFY2(window, qPrintable(QString::fromUtf8(form->Caption())));
            QCOMPARE(window->role(), QAccessible::Dialog);
            QCOMPARE(window->text(QAccessible::Name), QString::fromUtf8(form->Caption()));
            QVERIFY(window->state().modal);
            form->Hide();
            Form1->SetEnabled(true);
        }
    }

    // An empty list given the focus from the keyboard shows the focus mark, as a row
    // would; without the focus, nothing.
    void emptyListShowsFocus()
    {
        QVERIFY(Form1->ListBox1->Items()->Count() == 0);
        auto* list = qobject_cast<QAbstractScrollArea*>(WidgetOf(*Form1->ListBox1));
        QVERIFY2(list, qPrintable(DescribeLookup(*Form1->ListBox1)));
        driver::Focus(*Form1->SetOptBitBtn); // before the list in Tab order
        const QImage unfocused = list->viewport()->grab().toImage();
        driver::PressKey(driver::Key::Tab);
        QVERIFY(list->hasFocus());
        const QImage focused = list->viewport()->grab().toImage();
        QVERIFY2(focused != unfocused, "the empty list looks the same with the focus as without");
        driver::Focus(*Form1->OutWaveEdit);
        QCOMPARE(list->viewport()->grab().toImage(), unfocused);
    }

    // The join's "Success!!!!" box is wide enough for its title "Chainaroo" in a bold
    // title font and the title bar's three buttons beside it.
    void messageBoxFitsItsTitle()
    {
        QSize shown;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            shown = box->size();
            box->close();
        });
        Application->MessageBox("Success!!!!", "Chainaroo", MB_OK);
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int title = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Chainaroo"));
        qInfo("Success box: %dx%d, title %d pixels", shown.width(), shown.height(), title);
        QVERIFY2(shown.width() >= title + 3 * 24, qPrintable(QStringLiteral("%1 wide").arg(shown.width())));
    }

    // A glyph, or the stock OK kind's own check mark, shows as the button's icon.
    void buttonIcons_data()
    {
        QTest::addColumn<TBitBtn*>("button");
        QTest::newRow("Save to") << Form1->OutWaveBitBtn;
        QTest::newRow("Play one") << Form1->PlayBitBtn;
        QTest::newRow("Up") << Form1->UpBitBtn;
        QTest::newRow("Down") << Form1->DownBitBtn;
        QTest::newRow("Go") << Form1->GoBitBtn;
        QTest::newRow("Set") << Form2->MuteOpenBitBtn;
        QTest::newRow("silence OK") << Form2->OkBitBtn;
        QTest::newRow("About OK") << Form3->BitBtn1;
    }
    void buttonIcons()
    {
        QFETCH(TBitBtn*, button);
        auto* widget = qobject_cast<QAbstractButton*>(WidgetOf(*button));
        QVERIFY2(widget, qPrintable(DescribeLookup(*button)));
        QCOMPARE(widget->icon().isNull(), button->Glyph().empty() && button->Kind() == bkCustom);
    }
};

int main(int argc, char** argv)
{
    return RunInsideProgram(argc, argv, [&] {
        FormsQtTest tests;
        return QTest::qExec(&tests, argc, argv);
    });
}

#include "forms_qt_test.moc"

// What Qt makes of the three windows' settings: fixed sizes, title bar buttons and
// icons as window flags, fonts as Qt resolves them, labels sized to their text and
// button glyphs as icons. (The windows as loaded, backend-neutral: forms_test.)
#include <QAbstractButton>
#include <QFontInfo>
#include <QTest>

#include "AboutU.h"
#include "OptionU.h"
#include "ProgramHarness.h"
#include "StrandleU.h"
#include "testsupport/FormWidgets.h"

Q_DECLARE_METATYPE(TForm*)
Q_DECLARE_METATYPE(TBitBtn*)
Q_DECLARE_METATYPE(TLabel*)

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

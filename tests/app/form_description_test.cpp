// Reading a form description into a form through its published table: a faulty
// description stops with a message naming the file, the component and the property.
#include <QTest>
#include <memory>

#include "classlib/Buttons.h"
#include "classlib/Edit.h"
#include "classlib/Exceptions.h"
#include "classlib/Form.h"
#include "classlib/FormReader.h"
#include "classlib/Published.h"

namespace {
// A small form with one button, one edit and one handler, enough to check that the reader fills
// fields and connects events by name.
class TProbeForm : public TForm {
public:
    TBitBtn* GoButton = nullptr;
    TEdit* NameEdit = nullptr;
    // Counts its calls, so a test can tell that the event reached this form's method.
    void GoButtonClick(TObject* /*Sender*/) { ++clicks; }

    explicit TProbeForm(TComponent* Owner) : TForm(Owner) { }
    static const PublishedTable<TProbeForm>& Published()
    {
        // The names here are what the description's objects and handlers are looked up by, so they
        // must match its spelling.
        static constexpr PublishedField<TProbeForm> fields[] = {
            {"GoButton", &AssignPublished<&TProbeForm::GoButton>},
            {"NameEdit", &AssignPublished<&TProbeForm::NameEdit>},
        };
        static constexpr PublishedHandler<TProbeForm> handlers[] = {{"GoButtonClick", &TProbeForm::GoButtonClick}};
        static constexpr PublishedTable<TProbeForm> table {fields, handlers};
        return table;
    }
    int clicks = 0;
};

// The sound text that the faulty cases are made from by replacing one piece. A change here must
// keep each piece that the data rows look for.
constexpr char kDescription[] = R"(object Probe: TProbeForm
  Caption = 'Probe'
  object GoButton: TBitBtn
    Caption = '&Go!'
    OnClick = GoButtonClick
  end
  object NameEdit: TEdit
    Text = 'linked.wav'
  end
end
)";
} // namespace

class FormDescriptionTest : public QObject {
    Q_OBJECT

private slots:
    // The unchanged description has to read without error; otherwise the faulty cases could fail
    // for a reason other than the fault they plant.
    void soundDescriptionBindsFieldsAndHandlers()
    {
        auto form = std::make_unique<TProbeForm>(nullptr);
        ReadFormText(*form, "Probe.dfm", kDescription, MakePublishedMembers(*form, TProbeForm::Published()));
        QVERIFY(form->GoButton && form->NameEdit);
        QCOMPARE(form->GoButton->Caption(), std::string("&Go!"));
        QCOMPARE(form->NameEdit->Text(), std::string("linked.wav"));
        // Clicking through the button, not calling the handler directly, is what shows that
        // OnClick was connected.
        form->GoButton->Click();
        QCOMPARE(form->clicks, 1);
    }

    void faultyDescriptionNamesThePlace_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("messageStart");
        QTest::addColumn<QString>("messageNames"); // the faulty word, named somewhere in the message
        // The form's own caption is 'Probe', so this piece is found only in GoButton, and the
        // message must name GoButton.Colour.
        QTest::newRow("unknown property") << "Caption = '&Go!'"
                                          << "Colour = '&Go!'"
                                          << "Probe.dfm: GoButton.Colour: unknown property"
                                          << "Colour";
        QTest::newRow("unknown handler") << "OnClick = GoButtonClick"
                                         << "OnClick = GoButtonClik"
                                         << "Probe.dfm: GoButton.OnClick: "
                                         << "GoButtonClik";
        QTest::newRow("unknown enum value") << "Caption = '&Go!'"
                                            << "Kind = bkOkay"
                                            << "Probe.dfm: GoButton.Kind: "
                                            << "bkOkay";
        // The fault is in the object's own line, so the expected start names the component without
        // a property.
        QTest::newRow("unknown class") << "GoButton: TBitBtn"
                                       << "GoButton: TBitButton"
                                       << "Probe.dfm: GoButton"
                                       << "TBitButton";
        // TBitBtn is a class the reader accepts for GoButton; the fault is that the form's
        // NameEdit field points to a TEdit.
        QTest::newRow("field of another class") << "NameEdit: TEdit"
                                                << "NameEdit: TBitBtn"
                                                << "Probe.dfm: NameEdit"
                                                << "NameEdit";
    }
    void faultyDescriptionNamesThePlace()
    {
        QFETCH(QString, line);
        QFETCH(QString, replacement);
        QFETCH(QString, messageStart);
        QFETCH(QString, messageNames);
        QString text = QString::fromUtf8(kDescription);
        // Without this check, a piece no longer in the description would leave the text sound, and
        // the failure would wrongly point at the reader.
        QVERIFY(text.contains(line));
        text.replace(line, replacement);

        // A new form for each row, since a reading that stops midway may leave components behind.
        auto form = std::make_unique<TProbeForm>(nullptr);
        try {
            ReadFormText(*form, "Probe.dfm", text.toStdString(), MakePublishedMembers(*form, TProbeForm::Published()));
            // Reached only when no exception came. An exception of a type other than EReadError is
            // not caught here and does not pass as the expected error.
            QFAIL("the faulty description was read");
        } catch (const EReadError& error) {
            const QString message = QString::fromStdString(error.Message());
            QVERIFY2(message.startsWith(messageStart), qPrintable(message));
            // The start fixes the place and this fixes the culprit, leaving the wording between
            // them free to change.
            QVERIFY2(message.contains(messageNames), qPrintable(message));
        }
    }
};

QTEST_MAIN(FormDescriptionTest)
#include "form_description_test.moc"

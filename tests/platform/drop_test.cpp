// Files dropped from the desktop anywhere on a form that accepts them reach its
// Dispatch as WM_DROPFILES, the names whole and in the desktop's order.
#include <QUrl>
#include <QWindow>
#include <cstring>

#include <gtest/gtest.h>

#include "LayerForm.h"
#include "LayerTesting.h"
#include "system/DropFiles.h"
#include "system/Messages.h"
#include "system/Shell.h"
#include "testsupport/DropSender.h"

namespace {

// Collects each drop's names the way a program reads them.
class TDropForm : public TLayerForm {
public:
    using TLayerForm::TLayerForm;
    // One inner vector for each WM_DROPFILES handled, so three names in one drop and three drops
    // of one name give different values.
    std::vector<std::vector<std::string>> Drops;

    void Dispatch(void* Message) override
    {
        auto& message = *static_cast<TMessage*>(Message);
        if (message.Msg != WM_DROPFILES)
            return TForm::Dispatch(Message);
        const TWMDropFiles drop(message);
        std::vector<std::string> names;
        // Index 0xFFFFFFFF asks for the number of files instead of a name.
        const UINT count = DragQueryFileA(drop.Drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // A null buffer gives the name's length without its NUL, hence the + 1. The second
            // call returns the characters copied, and resize drops the spare byte: "/x/a.wav" gets
            // 9 bytes, 8 are copied and 8 stay.
            std::string name(DragQueryFileA(drop.Drop, i, nullptr, 0) + 1, '\0');
            name.resize(DragQueryFileA(drop.Drop, i, name.data(), static_cast<UINT>(name.size())));
            names.push_back(name);
        }
        // Must follow the last query: a finished drop answers 0 to everything. The names are
        // already copied into strings.
        DragFinish(drop.Drop);
        Drops.push_back(names);
    }
};

// A drag entering the window at pos and dropping there, routed by Qt as the desktop's.
bool DropAt(QWidget& window, QPoint pos, const QList<QUrl>& urls)
{
    // windowHandle() is null until the window has been created natively, so callers show the form
    // first.
    const DropOutcome outcome = SendDrop(*window.windowHandle(), QPointF(pos), urls);
    return outcome.Entered && outcome.Dropped;
}

// 5 + 600 + 4 = 609 characters, well over the 260 of MAX_PATH, so a fixed buffer of that size
// would cut it.
const std::string kLongName = "/tmp/" + std::string(600, 'n') + ".wav";

struct DropCase {
    const char* name;
    // A function, because the table is built before any form exists and the point depends on the
    // form under test.
    std::function<QPoint(TDropForm&)> where; // in the window's coordinates
    QList<QUrl> urls;
    std::vector<std::string> names;
    friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

// geometry() is relative to the parent widget, so the result is in window coordinates only for a
// control placed directly on the form.
QPoint CentreOf(TControl* control)
{
    return WidgetFor(control)->geometry().center();
}

// The first case is neither sorted nor of one extension, so sorting or filtering the names would
// show. The last mixes a web address with a local file: the address is left out and takes no empty
// place in the list.
const DropCase kDrops[] = {
    {"OnTheEditThatTakesTextDrops", [](TDropForm& f) { return CentreOf(f.NameEdit); },
        {QUrl::fromLocalFile("/tmp/b.wav"), QUrl::fromLocalFile("/tmp/a.WAV"), QUrl::fromLocalFile("/tmp/c.txt")},
        {"/tmp/b.wav", "/tmp/a.WAV", "/tmp/c.txt"}},
    {"OnAButton", [](TDropForm& f) { return CentreOf(f.GoBitBtn); },
        {QUrl::fromLocalFile("/tmp/with space.wav"), QUrl::fromLocalFile("/tmp/サンプル.wav")},
        {"/tmp/with space.wav", "/tmp/サンプル.wav"}},
    {"OnTheLabel", [](TDropForm& f) { return CentreOf(f.Heading); },
        {QUrl::fromLocalFile(QString::fromStdString(kLongName))}, {kLongName}},
    {"OnTheBareForm", [](TDropForm&) { return QPoint(300, 150); },
        {QUrl("https://example.com/x.wav"), QUrl::fromLocalFile("/tmp/x.wav")}, {"/tmp/x.wav"}},
};

class DropTest : public testing::TestWithParam<DropCase> { };

TEST_P(DropTest, ReachesDispatchWithTheNamesInOrder)
{
    const DropCase& c = GetParam();
    TDropForm form(nullptr);
    form.Show();
    DragAcceptFiles(form.Handle(), TRUE);
    EXPECT_TRUE(DropAt(*WidgetFor(&form), c.where(form), c.urls));
    // Compares the whole list of drops with a list of one, so a drop delivered twice fails as well
    // as a wrong name.
    EXPECT_EQ(form.Drops, (std::vector<std::vector<std::string>> {c.names}));
    EXPECT_EQ(form.NameEdit->Text(), "start.wav"); // the edit took no text from the drop
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropTest, testing::ValuesIn(kDrops), [](const auto& info) { return std::string(info.param.name); });

// The first attempt comes before any DragAcceptFiles call, which shows that a form refuses drops
// by default. The second shows that FALSE undoes an earlier TRUE.
TEST(Drop, RefusedUntilAcceptedAndAfterRevoked)
{
    TDropForm form(nullptr);
    form.Show();
    const QList<QUrl> urls {QUrl::fromLocalFile("/tmp/a.wav")};
    EXPECT_FALSE(DropAt(*WidgetFor(&form), QPoint(300, 150), urls));
    DragAcceptFiles(form.Handle(), TRUE);
    DragAcceptFiles(form.Handle(), FALSE);
    EXPECT_FALSE(DropAt(*WidgetFor(&form), QPoint(300, 150), urls));
    EXPECT_TRUE(form.Drops.empty());
}

struct QueryCase {
    const char* name;
    UINT index;
    bool withBuffer;
    // The size told to the call, not the real size of the test's buffer, which is larger.
    UINT size;
    UINT result;
    std::string copied;
    friend void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }
};

// The size counts the NUL: with 5 bytes, 4 characters of "/x/a.wav" fit and the result is 4, while
// with 1 byte only the NUL fits and the result is 0. Without a buffer the copied text is not
// checked.
const QueryCase kQueries[] = {
    {"Count", 0xFFFFFFFF, false, 0, 2, ""},
    {"LengthWithoutBuffer", 0, false, 0, 8, ""},
    {"WholeName", 0, true, 9, 8, "/x/a.wav"},
    {"CutToTheBuffer", 0, true, 5, 4, "/x/a"},
    {"RoomForTheNulOnly", 0, true, 1, 0, ""},
    {"LongNameWhole", 1, true, 1000, static_cast<UINT>(kLongName.size()), kLongName},
    {"LongNameLength", 1, false, 0, static_cast<UINT>(kLongName.size()), ""},
    {"IndexPastTheEnd", 2, true, 100, 0, ""},
};

class DragQueryTest : public testing::TestWithParam<QueryCase> { };

TEST_P(DragQueryTest, FillsTheBufferAsAsked)
{
    const QueryCase& c = GetParam();
    HDROP__ drop({"/x/a.wav", kLongName});
    // The '#' filling shows which bytes were written, and the leading NUL makes the buffer read as
    // empty when nothing is copied, as for an index past the end. 1100 exceeds the largest size
    // asked for, 1000, so buffer[c.size] exists.
    std::string buffer(1100, '#');
    buffer[0] = '\0';
    EXPECT_EQ(DragQueryFileA(&drop, c.index, c.withBuffer ? buffer.data() : nullptr, c.size), c.result);
    if (c.withBuffer) {
        EXPECT_EQ(std::string(buffer.c_str()), c.copied);
        EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Queries, DragQueryTest, testing::ValuesIn(kQueries), [](const auto& info) { return std::string(info.param.name); });

// The drop is still queried after DragFinish: both the count and the name's length are 0, and the
// caller's buffer keeps its old text.
TEST(Drop, FinishedDropAnswersNothing)
{
    HDROP__ drop({"/x/a.wav"});
    DragFinish(&drop);
    char buffer[16] = "untouched";
    EXPECT_EQ(DragQueryFileA(&drop, 0xFFFFFFFF, nullptr, 0), 0u);
    EXPECT_EQ(DragQueryFileA(&drop, 0, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "untouched");
}

} // namespace

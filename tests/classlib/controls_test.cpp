// Controls push what they decide to their peers, and the user's actions on a peer
// come back as the control's events and state.
#include <memory>

#include <gtest/gtest.h>

#include "LayerForm.h"
#include "NullTesting.h"

namespace {

struct LabelCase {
    const char* name;
    std::string caption;
    bool showAccelChar;
    std::string shown;
    int accelIndex;
    friend void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }
};

class LabelTest : public testing::TestWithParam<LabelCase> { };

// The label's text resolves its access key (or not), and its size follows the text.
TEST_P(LabelTest, ShowsItsCaptionAndTakesTheTextsSize)
{
    const LabelCase& c = GetParam();
    TLayerForm form(nullptr);
    TLabel& label = *form.Heading;
    label.SetShowAccelChar(c.showAccelChar);
    label.SetCaption(c.caption);
    const auto& peer = PeerOf<NullLabelPeer>(&label);
    EXPECT_EQ(peer.Text, c.shown);
    EXPECT_EQ(peer.AccelIndex, c.accelIndex);
    const int width = NullLabelPeer::kCharWidth * static_cast<int>(c.shown.size());
    EXPECT_EQ(peer.Bounds, (NullBounds {16, 16, width, NullLabelPeer::kLineHeight}));
    EXPECT_EQ(label.Width(), width);

    label.SetAutoSize(false);
    label.SetCaption(c.caption + c.caption);
    EXPECT_EQ(label.Width(), width) << "sized without AutoSize";
}

INSTANTIATE_TEST_SUITE_P(Captions, LabelTest,
    testing::Values(LabelCase {"AccessKey", "&Save", true, "Save", 0},
        LabelCase {"AccessKeyInside", "Sa&ve && quit", true, "Save & quit", 2},
        LabelCase {"AmpersandsAsWritten", "Drafted & drawn", false, "Drafted & drawn", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Controls, StateReachesThePeers)
{
    TLayerForm form(nullptr);
    form.Show();
    TBitBtn& go = *form.GoBitBtn;
    const auto& peer = PeerOf<NullButtonPeer>(&go);
    go.SetEnabled(false);
    EXPECT_FALSE(peer.Enabled);
    go.SetVisible(false);
    EXPECT_FALSE(peer.Visible);
    go.SetBounds(1, 2, 30, 40);
    EXPECT_EQ(peer.Bounds, (NullBounds {1, 2, 30, 40}));
    go.SetCaption("&Stop");
    EXPECT_EQ(peer.Caption, "&Stop");

    form.NameEdit->SetFocus();
    EXPECT_TRUE(form.NameEdit->Focused());
    EXPECT_TRUE(PeerOf<NullEditPeer>(form.NameEdit).HasFocus());
    form.OkBitBtn->SetFocus();
    EXPECT_FALSE(form.NameEdit->Focused());
    EXPECT_TRUE(form.OkBitBtn->Focused());
}

// Typing runs OnChange with the typed text in place; text set while the form is
// read does not.
TEST(Controls, TypingRunsOnChange)
{
    TLayerForm form(nullptr);
    std::vector<std::string> seen;
    form.NameEdit->OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, form.NameEdit);
        seen.push_back(form.NameEdit->Text());
    };
    PeerOf<NullEditPeer>(form.NameEdit).Type("next.wav");
    form.NameEdit->SetText("set.wav");
    EXPECT_EQ(seen, (std::vector<std::string> {"next.wav", "set.wav"}));
}

// Enter that no control took presses the default button, unless it is disabled.
// (A focused button takes Enter itself: that is the toolkit's, not the form's.)
TEST(Controls, EnterPressesTheDefaultButton)
{
    TLayerForm form(nullptr);
    form.Show();
    auto& window = PeerOf<NullFormPeer>(&form);
    form.NameEdit->SetFocus();
    window.PressEnter();
    form.OkBitBtn->SetEnabled(false);
    window.PressEnter();
    EXPECT_EQ(form.Calls, (std::vector<std::string> {"FormShow:LayerForm", "OkBitBtnClick:OkBitBtn"}));
}

} // namespace

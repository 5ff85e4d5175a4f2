// The join command behind "&Go!".
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CommandMessages.h"
#include "OptionU.h"
#include "StrandleU.h"
#include "classlib/MessageText.h"
#include "splicor/strandle.h"

namespace {

// The path array handed to the engine: the samples in list order, with the
// silence path between each pair when there is one. Every path is NUL-terminated
// in a buffer of its own, just long enough for it; the buffers lie side by side
// in one block, so a list of 100,000 samples costs one allocation of about the
// size of its text.
class PathArray {
public:
    PathArray(const TStrings& items, const std::string* silence)
    {
        const int count = items.Count();
        std::size_t bytes = 0;
        for (int i = 0; i < count; ++i)
            bytes += items.Strings(i).size() + 1;
        if (silence != nullptr && count > 1)
            bytes += static_cast<std::size_t>(count - 1) * (silence->size() + 1);
        block_ = std::make_unique_for_overwrite<char[]>(bytes);
        free_ = block_.get();
        entries_.reserve(silence != nullptr && count > 0 ? 2 * count - 1 : count);
        for (int i = 0; i < count; ++i) {
            Append(items.Strings(i));
            if (silence != nullptr && i + 1 < count)
                Append(*silence);
        }
    }

    const char** Entries() { return entries_.data(); }
    std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }

private:
    void Append(std::string_view path)
    {
        std::memcpy(free_, path.data(), path.size());
        free_[path.size()] = '\0';
        entries_.push_back(free_);
        free_ += path.size() + 1;
    }

    std::unique_ptr<char[]> block_;
    char* free_ = nullptr;
    std::vector<const char*> entries_;
};

// The caption and disabled controls of a running join, undone however it ends.
// They are painted at once, before the engine starts. A button that had the focus
// gets it back: disabling it moved the focus on, and the next Space would press
// whatever took it.
class BusyState {
public:
    BusyState(TBitBtn& button, TListBox& list)
        : button_(button), list_(list), idleCaption_(button.Caption()), hadFocus_(button.Focused())
    {
        button_.SetCaption("Makin'");
        button_.SetEnabled(false);
        list_.SetEnabled(false);
        button_.Repaint();
        list_.Repaint();
    }
    ~BusyState()
    {
        button_.SetCaption(idleCaption_);
        button_.SetEnabled(true);
        list_.SetEnabled(true);
        if (hadFocus_)
            button_.SetFocus();
    }
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;

private:
    TBitBtn& button_;
    TListBox& list_;
    std::string idleCaption_;
    bool hadFocus_;
};

// Long paths are shown by their two ends, cut between characters.
std::string TooLong(std::string_view what, std::string_view path, std::size_t longest)
{
    return std::string(what) + " \"" + ElidedInTheMiddle(path, 60, 60) + "\": path too long ("
        + std::to_string(path.size()) + " characters, at most " + std::to_string(longest) + "); nothing was joined";
}

// Why the join cannot take these paths, if it cannot: no path may be longer
// than a buffer of `bufferSize` bytes holds with its terminating NUL.
std::optional<std::string> OverlongPath(const TStrings& items, const std::string* silence, std::size_t bufferSize)
{
    const std::size_t longest = bufferSize - 1;
    for (int i = 0; i < items.Count(); ++i) {
        if (items.Strings(i).size() > longest)
            return TooLong("Sample " + std::to_string(i + 1), items.Strings(i), longest);
    }
    if (silence != nullptr && silence->size() > longest)
        return TooLong("Silence file", *silence, longest);
    return std::nullopt;
}

} // namespace

void TForm1::GoBitBtnClick(TObject* /*Sender*/)
{
    const TStrings& items = *ListBox1->Items();
    const int count = items.Count();
    if (count < 2)
        return;

    const bool withSilence = !Form2->NoMuteCheckBox->Checked();
    const auto bufferSize = static_cast<std::size_t>(FPathBufferSize);
    if (const auto refusal = OverlongPath(items, withSilence ? &FMuteFileName : nullptr, bufferSize)) {
        ReportFailure(*refusal);
        return;
    }

    bool joined = false;
    std::string failure;
    {
        const BusyState busy(*GoBitBtn, *ListBox1);
        const std::string output = OutWaveEdit->Text();
        PathArray paths(items, withSilence ? &FMuteFileName : nullptr);
        // The engine runs beside the window, which goes on painting and ignores
        // the user until it is done; what it is given lives until it returns.
        Application->RunInBackground([&] {
            joined = Strandle(output.c_str(), paths.Entries(), paths.Count());
            // The engine keeps its message for the thread that called it.
            if (!joined)
                failure = StrandleError();
        });
    }

    if (joined)
        Application->MessageBox("Success!!!!", Application->Title(), MB_OK);
    else
        ReportFailure(failure);
}

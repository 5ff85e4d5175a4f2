// The null backend's peers: no toolkit behind them. Each keeps what the class layer
// last told it, for a test to read, and offers the user's actions as calls that run
// the callbacks the class layer gave it (as a toolkit's signal would).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "classlib/Graphics.h"
#include "peers/WidgetSet.h"
#ifndef _WIN32
#include "system/WindowHandle.h"
#endif

struct NullBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const NullBounds&, const NullBounds&) = default;
};

// A control's own font as it was given (TFont itself cannot be copied).
struct NullFont {
    std::string Name;
    int Height = 0;
    TColor Color {};
    TFontStyles Style;
};

// What every peer keeps: where it is placed and how it is shown. One peer at a time
// has the focus.
class NullControlRecord {
public:
    ControlPeer* Parent = nullptr;
    NullBounds Bounds;
    bool Visible = true;
    bool Enabled = true;
    std::optional<NullFont> Font; // none: the parent's
    int Repaints = 0;

protected:
    // The peer with the focus, of whatever kind.
    static const ControlPeer*& Focused()
    {
        static const ControlPeer* focused = nullptr;
        return focused;
    }
};

template <class Interface> class NullPeer : public Interface, public NullControlRecord {
public:
    ~NullPeer() override
    {
        if (Focused() == this)
            Focused() = nullptr;
    }

    void SetParent(ControlPeer* parent) override { Parent = parent; }
    void SetBounds(int left, int top, int width, int height) override { Bounds = {left, top, width, height}; }
    void SetVisible(bool visible) override { Visible = visible; }
    void SetEnabled(bool enabled) override { Enabled = enabled; }
    void SetFont(const TFont* font) override
    {
        Font.reset();
        if (font != nullptr)
            Font = NullFont {font->Name(), font->Height(), font->Color(), font->Style()};
    }
    void SetFocus() override { Focused() = this; }
    bool HasFocus() const override { return Focused() == this; }
    void Repaint() override { ++Repaints; }
};

class NullFormPeer final : public NullPeer<FormPeer>
#ifndef _WIN32
    ,
                           public HWND__
#endif
{
public:
    explicit NullFormPeer(FormCallbacks callbacks) : callbacks_(std::move(callbacks))
    {
    }

    void SetCaption(const std::string& caption) override
    {
        Caption = caption;
    }
    void SetBorder(TBorderStyle style, TBorderIcons icons) override
    {
        BorderStyle = style;
        BorderIcons = icons;
    }
    void SetIcon(const std::string& imageName) override
    {
        Icon = imageName;
    }
    void SetTabChain(const std::vector<ControlPeer*>& chain) override
    {
        TabChain = chain;
    }
    HWND NativeHandle() override;
#ifndef _WIN32
    void AcceptDroppedFiles(bool accept) override
    {
        AcceptsDrops = accept;
    }
#endif

    // The user's actions.
    void RequestClose()
    {
        callbacks_.CloseRequested();
    }
    void PressEnter()
    {
        callbacks_.EnterPressed();
    }
    void Deliver(TMessage& message)
    {
        callbacks_.MessageArrived(message);
    }

    std::string Caption;
    TBorderStyle BorderStyle {};
    TBorderIcons BorderIcons;
    std::string Icon;
    std::vector<ControlPeer*> TabChain;
    bool AcceptsDrops = false;

private:
    FormCallbacks callbacks_;
};

class NullButtonPeer final : public NullPeer<ButtonPeer> {
public:
    explicit NullButtonPeer(ButtonCallbacks callbacks) : callbacks_(std::move(callbacks)) { }

    void SetCaption(const std::string& caption) override { Caption = caption; }
    void SetGlyph(const std::string& imageName, int numGlyphs) override
    {
        Glyph = imageName;
        NumGlyphs = numGlyphs;
    }
    void SetStockGlyph(TBitBtnKind kind) override { StockGlyph = kind; }

    void Click() { callbacks_.Clicked(); }

    std::string Caption;
    std::string Glyph;
    int NumGlyphs = 0;
    TBitBtnKind StockGlyph = bkCustom;

private:
    ButtonCallbacks callbacks_;
};

class NullEditPeer final : public NullPeer<EditPeer> {
public:
    explicit NullEditPeer(EditCallbacks callbacks) : callbacks_(std::move(callbacks)) { }

    std::string Text() const override { return text_; }
    // Like a toolkit's edit box, a change reports itself, whoever made it.
    void SetText(const std::string& text) override
    {
        if (text == text_)
            return;
        text_ = text;
        callbacks_.Changed();
    }

    void Type(const std::string& text) { SetText(text); }

private:
    std::string text_;
    EditCallbacks callbacks_;
};

class NullCheckBoxPeer final : public NullPeer<CheckBoxPeer> {
public:
    explicit NullCheckBoxPeer(CheckBoxCallbacks callbacks) : callbacks_(std::move(callbacks)) { }

    void SetCaption(const std::string& caption) override { Caption = caption; }
    void SetChecked(bool checked) override { Checked = checked; }

    // A click: the box turns over, then says so.
    void Click()
    {
        Checked = !Checked;
        callbacks_.Toggled(Checked);
    }

    std::string Caption;
    bool Checked = false;

private:
    CheckBoxCallbacks callbacks_;
};

class NullLabelPeer final : public NullPeer<LabelPeer> {
public:
    // Every byte of text is kCharWidth wide; a line is kLineHeight high.
    static constexpr int kCharWidth = 7;
    static constexpr int kLineHeight = 15;

    void SetText(const std::string& text, int accelIndex) override
    {
        Text = text;
        AccelIndex = accelIndex;
    }
    std::pair<int, int> TextSize() const override { return {kCharWidth * static_cast<int>(Text.size()), kLineHeight}; }

    std::string Text;
    int AccelIndex = -1;
};

class NullBevelPeer final : public NullPeer<BevelPeer> {
public:
    void SetShape(TBevelShape shape, TBevelStyle style) override
    {
        Shape = shape;
        Style = style;
    }

    TBevelShape Shape {};
    TBevelStyle Style {};
};

class NullImagePeer final : public NullPeer<ImagePeer> {
public:
    void SetPicture(const std::string& imageName, bool stretch) override
    {
        Picture = imageName;
        Stretch = stretch;
    }

    std::string Picture;
    bool Stretch = false;
};

// Shows the list as a view does: a copy of the rows, their flags and the current row,
// read from the source only when the class layer says what changed. A change it was
// not told of leaves the copy behind, as it would leave a view's rows.
class NullListBoxPeer final : public NullPeer<ListBoxPeer> {
public:
    NullListBoxPeer(const ListBoxSource& source, ListBoxCallbacks callbacks)
        : source_(source), callbacks_(std::move(callbacks))
    {
    }

    void SetSelectionMode(ListSelectionMode mode) override { Mode = mode; }
    void SetItemHeight(int height) override { ItemHeight = height; }
    void RowsInserted(int first, int count) override;
    void RowsRemoved(int first, int count) override;
    void RowsChanged(int first, int last) override;
    void SelectionChanged(int first, int last) override;
    void CurrentChanged() override { Current = source_.Current(); }
    // Rows inserted or removed move the current row as the source says (so do the
    // Qt and Win32 views).
    void Reset() override;

    // The user's actions: the view changes, then reports it.
    void Select(int first, int last, bool selected);
    void MoveCurrent(int index);
    void DoubleClick() { callbacks_.DoubleClicked(); }

    ListSelectionMode Mode = ListSelectionMode::Single;
    int ItemHeight = 0;
    std::vector<std::string> Rows;
    std::vector<bool> Selected;
    int Current = -1;

private:
    const ListBoxSource& source_;
    ListBoxCallbacks callbacks_;
};

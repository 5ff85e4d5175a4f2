/*
 * Ties a window to the application and to the buttons on it. The peer's events arrive as
 * callbacks: Enter and Escape click a button, messages go to Dispatch, and a close request waits
 * until background work is over. Closing hides the form, and for the main form it also ends the
 * loop. The tab order reaches the peer when loading ends.
 */
#include "classlib/Form.h"

#include "classlib/Application.h"
#include "classlib/Buttons.h"
#include "peers/WidgetSet.h"
#include "system/Messages.h"

TForm::TForm(TComponent* Owner) : TWinControl(Owner)
{
    // This has to come before AttachPeer, which passes the stored visibility on to the new peer.
    SetInitialVisible(false);
    SetParentFont(false);
    AttachPeer(CurrentWidgetSet().CreateForm({
        // Closing waits for work running in the background, then closes.
        .CloseRequested = [this] { Application->HandleEventWhenIdle([this] { CloseRequested(); }); },
        .EnterPressed = [this] { RunFromLoop([this] { EnterPressed(); }); },
        .EscapePressed = [this] { RunFromLoop([this] { EscapePressed(); }); },
        .MessageArrived = [this](TMessage& message) { RunFromLoop([this, &message] { Dispatch(&message); }); },
    }));
    peer().SetBorder(borderStyle_, borderIcons_);
}

TForm::~TForm()
{
    // The peer's callbacks reach into this form: no event may come in while it goes.
    DestroyPeer();
}

FormPeer& TForm::peer() const
{
    return static_cast<FormPeer&>(*Peer());
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    borderStyle_ = style;
    peer().SetBorder(borderStyle_, borderIcons_);
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    borderIcons_ = icons;
    peer().SetBorder(borderStyle_, borderIcons_);
}

void TForm::SetIcon(const std::string& imageName)
{
    icon_ = imageName;
    peer().SetIcon(imageName);
}

void TForm::SetVisible(bool visible)
{
    // Showing a form that is already visible does not run OnShow again.
    const bool showing = visible && !Visible();
    if (showing) {
        const TForm* main = Application->MainForm();
        // A second form shown while the main one is disabled gives true, true; the main form
        // itself, or a form shown before there is one, gives false, false.
        peer().SetAccessibleRole(main != nullptr && main != this, main != nullptr && main != this && !main->Enabled());
    }
    // OnShow runs before the window is made visible, so it can still prepare the content. An
    // exception from it ends in a message box, and the form is shown all the same.
    if (showing)
        RunFromLoop([this] {
            if (OnShow)
                OnShow(this);
        });
    TControl::SetVisible(visible);
}

void TForm::Close()
{
    Hide();
    if (Application->MainForm() == this)
        Application->Terminate();
}

HWND TForm::Handle()
{
    return peer().NativeHandle();
}

void TForm::Dispatch(void* /*Message*/)
{
}

TBitBtn* TForm::DefaultButton() const
{
    return ButtonWith(&TBitBtn::Default);
}

TBitBtn* TForm::CancelButton() const
{
    return ButtonWith(&TBitBtn::Cancel);
}

// Searches the components this form owns and takes the first match. Disabled and hidden buttons
// are passed over, so the key goes to the next one with the flag, or does nothing.
TBitBtn* TForm::ButtonWith(bool (TBitBtn::*flag)() const) const
{
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* button = dynamic_cast<TBitBtn*>(Components(i));
        if (button != nullptr && (button->*flag)() && button->Enabled() && button->Visible())
            return button;
    }
    return nullptr;
}

void TForm::Loaded()
{
    TWinControl::Loaded();
    // SetTabOrder and SetTabStop only store their values; the peer learns the resulting order
    // here.
    std::vector<ControlPeer*> chain;
    for (TWinControl* control : TabList())
        chain.push_back(control->Peer());
    peer().SetTabChain(chain);
}

void TForm::AppearanceChanged()
{
    peer().SetCaption(Caption());
}

void TForm::CloseRequested()
{
    // A disabled window takes no input, its close box included (a secondary window
    // owns it meanwhile). A window without a system menu has no close box: OK is its
    // only way out.
    if (Enabled() && BorderIcons().Contains(biSystemMenu))
        Close();
}

void TForm::EnterPressed()
{
    if (TBitBtn* button = DefaultButton())
        button->Click();
}

void TForm::EscapePressed()
{
    if (TBitBtn* button = CancelButton())
        button->Click();
}

// Forms: top-level windows. A derived form builds itself from its form description
// in its constructor: ReadForm(*this, "NoteU.dfm", Published()) (classlib/FormReader.h).
//
// State: caption, border, border icons, client size, position, icon, visibility and
// enabled state live here; the backend's FormPeer shows them. A close request from
// the desktop is decided here (ignored while the form is disabled or without
// biSystemMenu; the main form's close ends the application's loop). Enter clicks the
// default button, Escape the cancel button. A form other than the main form is a
// secondary window (a dialog to a screen reader), modal when it is shown while the
// main form is disabled.
#pragma once

#include <string>

#include "classlib/Control.h"
#include "classlib/Set.h"
#include "system/Types.h"

enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;

class FormPeer;
class TBitBtn;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* Owner);
    ~TForm() override;

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);

    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    void SetClientWidth(int width) { SetWidth(width); }
    void SetClientHeight(int height) { SetHeight(height); }

    // Image file name under the artwork resources; empty for none.
    const std::string& Icon() const { return icon_; }
    void SetIcon(const std::string& imageName);

    // The pixels per inch the description was laid out at. With Scaled (the
    // default), reading the description scales the form to the screen's pixels
    // per inch (positions, sizes, fonts), and this becomes the screen's.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int ppi) { pixelsPerInch_ = ppi; }
    bool Scaled() const { return scaled_; }
    void SetScaled(bool scaled) { scaled_ = scaled; }
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int height) { textHeight_ = height; }

    void SetVisible(bool visible) override;
    // Hides the form; closing the main form ends the application's loop.
    void Close();

    // The handle the system calls know this window by.
    HWND Handle();

    // Receives window messages the class library has no event for (a TMessage*).
    // The base form handles none and leaves the record as it is.
    virtual void Dispatch(void* Message);

    // The enabled, visible TBitBtn with Default set, or null.
    TBitBtn* DefaultButton() const;
    // The enabled, visible TBitBtn with Cancel set, or null.
    TBitBtn* CancelButton() const;

    void Loaded() override;

    TNotifyEvent OnShow;

protected:
    void AppearanceChanged() override;

private:
    FormPeer& peer() const;
    void CloseRequested();
    void EnterPressed();
    void EscapePressed();
    TBitBtn* ButtonWith(bool (TBitBtn::*flag)() const) const;

    TBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ {biSystemMenu, biMinimize, biMaximize};
    std::string icon_;
    int pixelsPerInch_ = 96;
    bool scaled_ = true;
    int textHeight_ = 0;
};

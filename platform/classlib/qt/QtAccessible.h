// What a screen reader learns of the program beyond Qt's own view of its widgets:
// the application's name is its title, and each form is a frame (the main window) or
// a dialog, modal while it holds the input the main window is denied.
#pragma once

// Mixed into a form's window: its role as the class layer set it.
class AccessibleWindowRole {
public:
    bool Dialog = false;
    bool Modal = false;

protected:
    ~AccessibleWindowRole() = default;
};

// Puts the program's accessible interfaces before Qt's; needs the application object.
void InstallQtAccessibility();

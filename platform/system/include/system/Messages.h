// Window message numbers and the records that carry them to a form's Dispatch.
#pragma once

#include "system/Types.h"

#ifndef _WIN32 // the system's number
constexpr UINT WM_DROPFILES = 0x0233;
#endif

// The record handed to TForm::Dispatch (through a void*).
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

// WM_DROPFILES seen through its meaning: WParam is the drop handle.
struct TWMDropFiles {
    UINT Msg = 0;
    HDROP Drop = nullptr;
    LPARAM Unused = 0;
    LRESULT Result = 0;

    TWMDropFiles() = default;
    explicit TWMDropFiles(const TMessage& message)
        : Msg(message.Msg), Drop(reinterpret_cast<HDROP>(message.WParam)), Unused(message.LParam),
          Result(message.Result)
    {
    }
};

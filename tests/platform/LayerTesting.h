#pragma once
// Helpers of the layer's tests: the Qt widget behind a control, and message boxes
// recorded instead of shown.
#include <QApplication>
#include <QWidget>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Control.h"
#include "qt/QtPeer.h"

template <class W = QWidget> W* WidgetFor(const TControl* control)
{
    return qobject_cast<W*>(WidgetOf(control->Peer()));
}

// While alive, message boxes are answered with IDOK and kept in Boxes.
class RecordedMessageBoxes {
public:
    RecordedMessageBoxes()
    {
        Application->SetMessageBoxResponder([this](const MessageBoxRequest& request) {
            Boxes.push_back(request);
            return IDOK;
        });
    }
    ~RecordedMessageBoxes() { Application->SetMessageBoxResponder({}); }
    RecordedMessageBoxes(const RecordedMessageBoxes&) = delete;
    RecordedMessageBoxes& operator=(const RecordedMessageBoxes&) = delete;

    std::vector<MessageBoxRequest> Boxes;
};

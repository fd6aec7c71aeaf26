#pragma once
// PLACEHOLDER: the activity-log window, empty; its issue builds it.

#include "shell/texts.h"
#include "windows/placeholderwindow.h"

class W7 : public PlaceholderWindow<W7, 7> {
protected:
    QString placeholderTitle() const override { return ZQ::log_(); }
};

#pragma once
// PLACEHOLDER: the preferences window, empty; its issue builds it.

#include "shell/texts.h"
#include "windows/placeholderwindow.h"

class W8 : public PlaceholderWindow<W8, 8> {
protected:
    QString placeholderTitle() const override { return ZQ::preferences_(); }
};

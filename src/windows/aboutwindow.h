#pragma once
// PLACEHOLDER: the about window, empty; its issue builds it.

#include "shell/texts.h"
#include "windows/placeholderwindow.h"

class W4 : public PlaceholderWindow<W4, 4> {
protected:
    QString placeholderTitle() const override { return ZQ::about_(); }
};

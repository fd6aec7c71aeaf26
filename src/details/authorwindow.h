#pragma once
// PLACEHOLDER: the author window, empty; the detail-windows issue builds it.

#include "shell/texts.h"
#include "windows/placeholderwindow.h"

class W2 : public PlaceholderWindow<W2, 2> {
protected:
    QString placeholderTitle() const override { return ZQ::author_(); }
};

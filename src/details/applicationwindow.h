#pragma once
// PLACEHOLDER: the application-details window, empty; the detail-windows issue builds it.

#include "shell/texts.h"
#include "windows/placeholderwindow.h"

class W5 : public PlaceholderWindow<W5, 5> {
protected:
    QString placeholderTitle() const override { return ZQ::application_(); }
};

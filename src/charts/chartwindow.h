#pragma once
// PLACEHOLDER: the ratings-chart window, empty; the charts issue builds it.

#include "shell/texts.h"
#include "windows/placeholderwindow.h"

class W6 : public PlaceholderWindow<W6, 6> {
protected:
    QString placeholderTitle() const override { return ZQ::ratings_(); }
};

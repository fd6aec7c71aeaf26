#pragma once
// Everything the program's windows use of the platform layer, in one include.

#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/containers.h"
#include "platform/control.h"
#include "platform/dialogs.h"
#include "platform/graphics.h"
#include "platform/label.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "platform/panels.h"
#include "platform/simplecontrols.h"
#include "platform/textcontrols.h"
#include "platform/toolbar.h"
#include "platform/window.h"

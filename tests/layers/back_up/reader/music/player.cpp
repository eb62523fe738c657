// A program module reaching past the facade into a host.
#include "platform/host/window.h"
#include "reader/shell/menu.h"

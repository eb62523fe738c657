#pragma once
// The hardware reaching up into a program.
#include "reader/shell/menu.h"

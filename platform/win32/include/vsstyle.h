// The visual styles' part and state numbers (BP_PUSHBUTTON, PBS_NORMAL, …),
// declared with the rest of the visual-style library.
#pragma once

#include <uxtheme.h>

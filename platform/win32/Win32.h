#pragma once

// The one way Windows sources see the platform's declarations: without the min/max macros
// and the rarely used parts. Neutral headers never include this.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

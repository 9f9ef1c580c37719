// The KVXLogin shared library: its code lives in logincore, linked whole.
#include "KVXLoginGlobals.h"

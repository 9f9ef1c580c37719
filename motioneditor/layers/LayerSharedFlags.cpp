/*
 * Storage for the two editor flags; both start cleared.
 */
#include "LayerSharedFlags.h"

bool g_bUpdateGroupList = false;
bool g_bGroupDataEdited = false;

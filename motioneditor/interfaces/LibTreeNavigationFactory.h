#pragma once
// Factory of the template dock.
class ILibTreeNavigation;

// Creates the template dock without parent; false when it cannot be created.
// The caller releases it with ILibTreeNavigation::Disconnect (or through its
// Qt parent once GetWidget() was placed in a layout).
bool CreateLibTreeNavigation(ILibTreeNavigation **out);

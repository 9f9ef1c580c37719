/*
 * Exports the symbols when building kmolib and imports them otherwise.
 */
#pragma once
#include <QtGlobal>

#if defined(KMOLIB_LIBRARY)
#define KMOLIB_EXPORT Q_DECL_EXPORT
#else
#define KMOLIB_EXPORT Q_DECL_IMPORT
#endif

/*
 * Exports the symbols when building kvxbase and imports them otherwise.
 */
#pragma once
#include <QtGlobal>

#if defined(KVXBASE_LIBRARY)
#define KVXBASE_EXPORT Q_DECL_EXPORT
#else
#define KVXBASE_EXPORT Q_DECL_IMPORT
#endif

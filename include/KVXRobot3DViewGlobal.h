#pragma once
// Export marker of the 3D robot view library.
#include <QtGlobal>

#if defined(KVXROBOT3DVIEW_LIBRARY)
#define KVXROBOT3DVIEW_EXPORT Q_DECL_EXPORT
#else
#define KVXROBOT3DVIEW_EXPORT Q_DECL_IMPORT
#endif

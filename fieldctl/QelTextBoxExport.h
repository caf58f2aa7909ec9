#pragma once

#include <QtCore/qglobal.h>

// Symbols of the library are hidden unless marked: the public surface is exactly
// what carries this macro.
#if defined(QELTEXTBOX_BUILDING)
#define QELTEXTBOX_EXPORT Q_DECL_EXPORT
#else
#define QELTEXTBOX_EXPORT Q_DECL_IMPORT
#endif

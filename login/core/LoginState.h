#pragma once
// Library-private sign-in state.
#include "kmoCriticalSection.h"
#include <QString>

extern QString g_loginToken;             // token of the last successful sign-in
extern int g_loginUserId;                // user id of the last successful sign-in
extern kmoCriticalSection g_requestLock; // held by the pages around account requests

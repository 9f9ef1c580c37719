#pragma once
#include <QMetaType>

// Kinds of account the sign-in pages work with.
enum emAccountType {
    eAccountPhone = 0,
    eAccountMail = 1,
};
Q_DECLARE_METATYPE(emAccountType)

// Pages of the login dialog.
enum emLoginPage {
    eLoginPageSignIn = 0,
    eLoginPageRegister = 1,
    eLoginPageFindPassword = 2,
    eLoginPageResetPassword = 3,
};

#pragma once
// Records shared between the program and the login library.
#include <QString>

// The current user: account of the last registration or password reset, and
// the host's signed-in flag.
struct USERINFO
{
    int nAccountType = 0;
    QString strUserName;
    QString strPassword;
    bool bLogin = false;
};

// The eight version texts of the host executable, in version-record order.
struct FILEVERINFO
{
    QString strFileDescription;
    QString strInternalName;
    QString strLegalCopyright;
    QString strOriginalFilename;
    QString strProductName;
    QString strProductVersion;
    QString strCompanyName;
    QString strFileVersion;

    // Field i (0..7) in version-record order.
    QString &field(int i)
    {
        QString *fields[8] = {&strFileDescription, &strInternalName,   &strLegalCopyright, &strOriginalFilename,
                              &strProductName,     &strProductVersion, &strCompanyName,    &strFileVersion};
        return *fields[i];
    }
};

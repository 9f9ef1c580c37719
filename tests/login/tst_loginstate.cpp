/*
 * Checks the shared login globals as the first test: the user id is zero, the token, zone code and
 * profile strings are empty, the user info is signed out and all eight version fields are empty.
 * It also checks that NOTIFY_MSG_LOGIN_REQUEST lies in Qt's user event range and is already
 * registered, and that FILEVERINFO::field maps index 0 to the description and index 7 to the
 * version.
 */
#include "KVXLoginGlobals.h"

#include <QEvent>
#include <QtTest>

class TestLoginState : public QObject
{
    Q_OBJECT
private slots:
    void initialValues()
    {
        QCOMPARE(m_userIdInfo, 0);
        QVERIFY(m_userToken.isEmpty() && m_ZoneCode.isEmpty() && m_userNameInfo.isEmpty());
        QVERIFY(m_userNickName.isEmpty() && m_userGender.isEmpty());
        QCOMPARE(g_userinfo.nAccountType, 0);
        QVERIFY(g_userinfo.strUserName.isEmpty() && g_userinfo.strPassword.isEmpty());
        QVERIFY(!g_userinfo.bLogin);
        for (int i = 0; i < 8; ++i)
            QVERIFY(g_exefileinfo.field(i).isEmpty());
    }

    void loginRequestIdIsRegisteredAndUnique()
    {
        QVERIFY(NOTIFY_MSG_LOGIN_REQUEST >= unsigned(QEvent::User));
        QVERIFY(NOTIFY_MSG_LOGIN_REQUEST <= unsigned(QEvent::MaxUser));
        const int other = QEvent::registerEventType();
        QVERIFY(unsigned(other) != NOTIFY_MSG_LOGIN_REQUEST);
        // Registering the same number again must fail: the library owns it.
        QCOMPARE(QEvent::registerEventType(int(NOTIFY_MSG_LOGIN_REQUEST)) == int(NOTIFY_MSG_LOGIN_REQUEST), false);
    }

    void fieldOrder()
    {
        FILEVERINFO info;
        info.field(0) = "desc";
        info.field(7) = "1.0.0.0";
        QCOMPARE(info.strFileDescription, QStringLiteral("desc"));
        QCOMPARE(info.strFileVersion, QStringLiteral("1.0.0.0"));
    }
};

QTEST_GUILESS_MAIN(TestLoginState)
#include "tst_loginstate.moc"

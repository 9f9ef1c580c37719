#pragma once
// Client of the account service: one method per service operation.
//
// Every call builds a signed JSON body, POSTs it synchronously (a nested event
// loop runs while it waits), parses the JSON reply and copies what it says
// about the user into the library's shared state. A client serves one request
// at a time. Calls report through their result only; nothing is shown.
//
// Int results: 0 success, -1 signing failure or unreadable reply, 1 HTTP
// failure (network error, HTTP error status, time-out, cancel), any other
// value the service's "info" code (1001 wrong password, 1003 account exists).
#include "KVXLoginGlobals.h"

#include <QObject>
#include <QString>
#include <memory>

class QWidget;
class QtHttpOperSync;

class KVXLOGIN_EXPORT loginLibMgr : public QObject
{
    Q_OBJECT
public:
    // The parent gives neither this object nor its HTTP client a Qt parent.
    explicit loginLibMgr(QWidget *parent = nullptr);
    ~loginLibMgr() override;

    // Sign-in by phone (path "/user/login"); userId receives the signed-in id.
    int LoginP(const QString &url, const QString &countryCode, const QString &userName, const QString &password,
               const QString &unused, int &userId);
    // Sign-in by e-mail (path "/user/login").
    int LoginMail(const QString &url, const QString &userName, const QString &password, const QString &unused,
                  int &userId);
    // Registration (path "/user/register"); callers pass type 0 by phone, 1 by e-mail.
    int RegisterP(const QString &url, const QString &countryCode, const QString &userName, const QString &password,
                  int type);
    int RegisterMail(const QString &url, const QString &userName, const QString &password, int type);
    // Profile edits (path "/user/edit"); the nick name sent is m_userNickName.
    int SetUserInfo(const QString &url, const QString &account, const QString &nickName, const QString &gender,
                    const QString &countryCode);
    int SetUserInfoP(const QString &url, const QString &account, const QString &nickName, const QString &gender);
    // Sign-out (path "/user/loginOut").
    bool LoginOut(const QString &url);
    // Password recovery mail (path "/user/fopassword"); type 0 phone, 1 e-mail.
    bool FindPassWord(const QString &url, const QString &account, int type);
    // Password reset (path "/user/rpasswordPhone"); type 0 phone (sends the code). Any other type
    // would reset without a code: it is refused and nothing is sent.
    bool SetPassWord(const QString &url, const QString &account, const QString &password, int type,
                     const QString &code);
    // SMS code to a phone account (path "/system/getSmsCode").
    bool GetSmsCode(const QString &url, const QString &phone, const QString &languageKeyword);
    // Checks an SMS code (path "/system/verifySms").
    bool VerifySmsCode(const QString &url, const QString &phone, const QString &code);
    // Whether an account exists (path "/user/check"); type 0 phone, 1 e-mail,
    // 2 user name. Returns 1 on a signing or HTTP failure, -1 for an unreadable
    // reply, else the "info" code (1111: the account exists).
    int QueryUser(const QString &url, const QString &account, int type);

    // Profile operations of the signed-in user that the dialogs do not use.
    bool GetPersonalInfomation(const QString &url, QString &name, QString &phone, QString &email, int &gender);
    bool EditPersonalInfo(const QString &url, const QString &name, const QString &unused1, const QString &unused2,
                          const QString &gender);
    bool QueryMyCollect(const QString &url);
    bool EditPersonalImage(const QString &url, const QString &image);

    // Signature of a request: the local time "yyyyMMddhhmmss" into timeBuffer
    // (at least 15 bytes) and the upper-case hex MD5 of that time followed by
    // the signing key into keyBuffer (at least 33 bytes). Returns false and
    // writes nothing when a buffer is too small or no valid key is set.
    bool GetRequestKey(char *timeBuffer, int timeSize, char *keyBuffer, int keySize);

    // Ends a request that is waiting; it returns its HTTP failure result.
    void Cancel();

    // Why the last request brought no usable answer, in plain words for the
    // user (a certificate that is not trusted, plain http to another
    // computer, an answer that could not be read); shown below the page's
    // own message when a request fails.
    QString lastFailureReason() const { return m_strFailureReason; }

public slots:
    void onRequestResult(bool bRet, char *pData, int nDataLen);

private:
    // The client is released rather than deleted: a request that still waits
    // is cancelled and the client goes once that request has returned.
    struct HttpClientRelease
    {
        void operator()(QtHttpOperSync *client) const;
    };
    std::unique_ptr<QtHttpOperSync, HttpClientRelease> m_pHttpSync;
    QString m_strFailureReason;
};

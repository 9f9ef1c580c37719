// The login dialog owns its form and its account library through
// std::unique_ptr and its pages through Qt parents; the pages share the
// library without owning it (the library goes first and cancels a waiting
// request; the pages do not use it on their way out). Each page is opened,
// shown and closed again, so that the sanitizer build sees everything freed
// once and nothing left behind.
#include "DialogLoginPage.h"
#include "ILogin.h"
#include "TestSupport.h"

#include <QtTest>
#include <memory>

namespace {

struct LoginDeleter
{
    void operator()(ILogin *login) const { login->Disconnect(); }
};
using LoginPtr = std::unique_ptr<ILogin, LoginDeleter>;

} // namespace

class TestLoginOpenClose : public QObject
{
    Q_OBJECT
    mirvo::test::TempHome m_home;

private slots:
    void eachPageOpensAndCloses_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("sign in") << 0;
        QTest::newRow("register") << 1;
        QTest::newRow("find password") << 2;
        QTest::newRow("reset password") << 3;
    }
    void eachPageOpensAndCloses()
    {
        QFETCH(int, page);
        ILogin *created = nullptr;
        QVERIFY(CreateLoginUI(&created, nullptr));
        LoginPtr login(created);
        auto *dialog = static_cast<DialogLoginPage *>(login->GetDialog());
        QVERIFY(dialog->GetLoginMgr());
        dialog->SetCurrentPage(page);
        dialog->show();
        QCoreApplication::processEvents();
        dialog->CloseLoginDialog(false);
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TestLoginOpenClose)
#include "tst_loginopenclose.moc"

#pragma once
// Disables an account page and its dialog for the life of one account
// request (the dialog also refuses to close meanwhile) and gives the
// keyboard focus back afterwards.
#include "DialogLoginPage.h"

#include <QApplication>
#include <QPointer>

class AccountRequestScope
{
public:
    AccountRequestScope(QWidget *page, DialogLoginPage *host, bool &busy)
        : m_page(page), m_host(host), m_busy(busy), m_focus(QApplication::focusWidget())
    {
        m_busy = true;
        m_page->setEnabled(false);
        if (m_host)
            m_host->setRequestRunning(true);
    }
    ~AccountRequestScope()
    {
        if (m_host)
            m_host->setRequestRunning(false);
        m_page->setEnabled(true);
        m_busy = false;
        // A request that switched pages leaves the focus to the new page.
        if (m_focus && m_focus->isVisible())
            m_focus->setFocus();
    }
    AccountRequestScope(const AccountRequestScope &) = delete;
    AccountRequestScope &operator=(const AccountRequestScope &) = delete;

private:
    QWidget *m_page;
    QPointer<DialogLoginPage> m_host;
    bool &m_busy;
    QPointer<QWidget> m_focus;
};

#pragma once
// A menu that can mark entries with an alert image (for example "a newer
// version is available").
//
// An entry is marked while its action carries the bool dynamic property
// "menuDataAlertKey" = true, or while it opens a sub-menu that is itself a
// CMenu with the property set on the menu object and a marked entry of its
// own. Marks are drawn only when the alert feature is enabled. isAlertMark()
// tells whether the menu shows a mark now; sigAlertMark(bool) is emitted
// whenever that answer changes.
#include "kmolib_global.h"
#include <QMenu>
#include <QPixmap>

class KMOLIB_EXPORT CMenu : public QMenu
{
    Q_OBJECT
public:
    static const char *const kAlertProperty; // "menuDataAlertKey"

    explicit CMenu(QWidget *parent = nullptr);
    explicit CMenu(const QString &title, QWidget *parent = nullptr);
    ~CMenu() override;

    void setAlertEnabled(bool enabled);
    bool isAlertEnabled() const { return m_alertEnabled; }
    void setAlertImage(const QString &path);
    void setAlertRightMargin(int pixels);
    int alertRightMargin() const { return m_rightMargin; }

    // Whether any entry of this menu is marked now.
    bool isAlertMark() const;
    // Whether the given entry of this menu is marked.
    bool isActionMarked(const QAction *action) const;

signals:
    void sigAlertMark(bool mark);

protected:
    void actionEvent(QActionEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateAlertState();

    bool m_alertEnabled = false;
    bool m_lastMark = false;
    int m_rightMargin = 0;
    QPixmap m_alertImage;
};

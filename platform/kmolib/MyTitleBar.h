#pragma once
// The caption strip of the program's frameless dialogs: a title label on the
// left and a close button on the right. The dialog moves when the strip is
// dragged (the press and moves reach the dialog) and closes on sigClose.
#include "kmolib_global.h"
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

class KMOLIB_EXPORT MyTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit MyTitleBar(QWidget *parent = nullptr);
    ~MyTitleBar() override;

    void setTitle(const QString &title);
    QString title() const;
    QLabel *titleLabel() const { return m_title; }
    QPushButton *closeButton() const { return m_close; }
    QHBoxLayout *titleLayout() const { return m_layout; }

signals:
    void sigClose();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_layout;
    QLabel *m_title;
    QPushButton *m_close;
};

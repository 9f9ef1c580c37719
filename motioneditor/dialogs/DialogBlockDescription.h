#pragma once
// "Modify the description": shows a group's start and end time (read only)
// and lets the user change its name. Checks are the caller's.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class DialogBlockDescription : public QDialog
{
    Q_OBJECT
public:
    DialogBlockDescription(QWidget *parent, const QString &name);
    ~DialogBlockDescription() override;

    void SetStartTime(float ms);
    void SetEndTime(float ms);
    void SetDescription(const QString &text);

    QString m_description;
    float m_fStartTime = 0.0f;
    float m_fEndTime = 0.0f;

public slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QLabel *m_labelStartTime;
    QLabel *m_labelEndTime;
    QLabel *m_labelDescription;
    QLineEdit *m_lineEditStartime;
    QLineEdit *m_lineEditEndTime;
    QLineEdit *m_lineEditDescription;
    QPushButton *m_btnCancel;
    QPushButton *m_btnOK;
};

#pragma once
// The about box: program icon, product name with file version, the maker's
// web address and the copyright line, read at run time from the program's own
// version record.
#include "CKVXDialog.h"

class QLabel;
class QPushButton;

class Ui_DialogAbout
{
public:
    QLabel *IconLable = nullptr;
    QLabel *label_appname = nullptr;
    QLabel *label_version = nullptr;
    QLabel *label_company = nullptr;
    QLabel *label_copyright = nullptr;
    QPushButton *pBClose = nullptr;

    void setupUi(QDialog *DialogAbout);
    void retranslateUi(QDialog *DialogAbout);
};

class DialogAbout : public CKVXDialog
{
    Q_OBJECT
public:
    // The maker's web address shown in the company line.
    static const char *const kWebAddress;

    explicit DialogAbout(QWidget *parent = nullptr);
    ~DialogAbout() override;

    void retranslateUi() override;

    // The program file whose version record is shown (the running program
    // unless a test points elsewhere before loadInfo).
    void setProgramFile(const QString &path) { m_programFile = path; }
    Ui_DialogAbout *form() const { return m_ui; }

public slots:
    void onCloseDlgClicked();
    void loadInfo();

private:
    Ui_DialogAbout *m_ui;
    QString m_programFile;
};

#pragma once
// The about box: program icon, product name with file version, the maker's
// web address and the copyright line, read at run time from the program's own
// version record.
#include "CKVXDialog.h"

#include <memory>

namespace Ui {
class DialogAbout;
}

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
    Ui::DialogAbout *form() const { return m_ui.get(); }

public slots:
    void onCloseDlgClicked();
    void loadInfo();

private:
    std::unique_ptr<Ui::DialogAbout> m_ui;
    QString m_programFile;
};

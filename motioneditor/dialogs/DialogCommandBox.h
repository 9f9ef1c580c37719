#pragma once
// "Save Action Template": asks for the name of a new template. Checks are
// the caller's.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class DialogCommandBox : public QDialog
{
    Q_OBJECT
public:
    explicit DialogCommandBox(QWidget *parent = nullptr);
    ~DialogCommandBox() override;

    // The text confirmed with OK (unchecked, possibly empty).
    QString m_name;

public slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QLabel *m_labelInstruction;
    QLineEdit *m_lineEditBlockName;
    QPushButton *m_btnCancel;
    QPushButton *m_btnOK;
};

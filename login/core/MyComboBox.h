#pragma once
// Combo box of the country list on the account pages.
#include "NationCodes.h"

#include <QComboBox>

class QLineEdit;

class MyComboBox : public QComboBox
{
public:
    explicit MyComboBox(QWidget *parent = nullptr);
    ~MyComboBox() override;

    // Selects the first item whose data (Qt::UserRole) is data; otherwise
    // shows data as the current text.
    void setCurrentData(const QString &data);
    // Appends every row (text, data); items already in the box stay.
    void addItemList(const NationCodeList &items);
    // The country is chosen from the list only: the box's text field shows
    // the choice, right-aligned, and takes no input; a styled delegate lets
    // the style sheet size the list's rows. Returns the text field.
    QLineEdit *makeListChoiceOnly();

protected:
    // On a language change the country names follow; order, data and the
    // choice stay.
    void changeEvent(QEvent *event) override;
};

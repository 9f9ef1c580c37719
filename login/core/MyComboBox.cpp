#include "MyComboBox.h"

#include <QIcon>

MyComboBox::MyComboBox(QWidget *parent) : QComboBox(parent) {}

MyComboBox::~MyComboBox() = default;

void MyComboBox::setCurrentData(const QString &data)
{
    for (int i = 0; i < count(); ++i) {
        if (itemData(i, Qt::UserRole).toString() == data) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentText(data);
}

void MyComboBox::addItemList(const NationCodeList &items)
{
    for (const NationCodeItem &item : items)
        addItem(QIcon(), item.first, item.second);
}

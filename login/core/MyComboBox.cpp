/*
 * Country combo box: it fills rows of (display text, country key), selects an item by key, can
 * lock its text field to list choices, and retranslates the names on a language change.
 */
#include "MyComboBox.h"

#include <QEvent>
#include <QHash>
#include <QIcon>
#include <QLineEdit>
#include <QStyledItemDelegate>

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
    // When no key matches, setCurrentText on a non-editable box selects an item with that text, if
    // there is one.
    setCurrentText(data);
}

void MyComboBox::addItemList(const NationCodeList &items)
{
    for (const NationCodeItem &item : items)
        addItem(QIcon(), item.first, item.second);
}

QLineEdit *MyComboBox::makeListChoiceOnly()
{
    auto *text = new QLineEdit(this);
    setLineEdit(text);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text->setEnabled(false);
    text->setFocusPolicy(Qt::NoFocus);
    setItemDelegate(new QStyledItemDelegate(this));
    return text;
}

void MyComboBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The keys are untranslated, so they still match after the change; for a key that appears
        // in several rows, the last row's text wins.
        QHash<QString, QString> names;
        for (const NationCodeItem &item : GetNationCodeList())
            names.insert(item.second.toString(), item.first);
        for (int i = 0; i < count(); ++i) {
            const auto name = names.constFind(itemData(i, Qt::UserRole).toString());
            if (name != names.cend())
                setItemText(i, *name);
        }
    }
    QComboBox::changeEvent(event);
}
